/*
 * Fetches a small text of variables from the game's site without blocking, and can compare a
 * version and open a link. start() only stores the request and hooks a frame listener; that
 * listener sends the request at the next frame and polls the web client until the reply unhooks
 * it. One static Request holds this state, so a new start() takes the place of the request before
 * it. The caller gets the variables through its callback and decides itself whether to call
 * isNewer() and openLink().
 */
#include "dv/UpdateCheck.h"

#include "data/Configuration.h"
#include "mirel/MrlGraphics.h"
#include "platform/Display.h"
#include "platform/Host.h"

#include <algorithm>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace dv {

namespace {

// State of the single request: address is filled only between start() and send(), client exists
// from send() on, and frames is 0 while no listener is hooked.
struct Request {
    // The file's address until the request is sent, and who is told.
    std::string address;
    std::function<void(std::optional<std::map<std::string, std::string>>)> done;
    std::unique_ptr<platform::WebClient> client;
    // Weak, so that a request does not keep the stage alive.
    std::weak_ptr<platform::Stage> stage;
    platform::ListenerId frames = 0;
};

Request& request() {
    static Request r;
    return r;
}

// Can be called with nothing hooked: a stage already gone or an id of 0 skips the removal.
void stopPolling() {
    Request& r = request();
    if (auto stage = r.stage.lock(); stage && r.frames) stage->removeEventListener(r.frames);
    r.frames = 0;
    r.stage.reset();
}

// Makes the client and sends the request that start() scheduled; whatever
// refuses it (no libcurl among them) is told as no answer.
void send() {
    Request& r = request();
    // Emptied before sending: the listener calls send() whenever an address is present, so leaving
    // it would send again at each frame.
    const std::string address = std::exchange(r.address, std::string());
    auto done = std::move(r.done);
    r.done = nullptr;
    platform::WebClient::Options options;
    options.connectTimeoutMs = UpdateCheck::connectTimeoutMs;
    options.totalTimeoutMs = UpdateCheck::totalTimeoutMs;
    options.maxReplyBytes = UpdateCheck::MAX_REPLY_BYTES;
    options.maxInFlight = 1;
    r.client = std::make_unique<platform::WebClient>(options);
    const bool started = r.client->get(address, [done](bool ok, const std::string& body) {
        // Told from inside the client's poll: it is dropped at the next frame.
        stopPolling();
        // Told after stopPolling(), so that done may call start() again without losing the
        // listener that call hooks.
        if (done) done(ok ? std::optional(UpdateCheck::parseVariables(body)) : std::nullopt);
    });
    if (!started) {
        r.client.reset();
        stopPolling();
        if (done) done(std::nullopt);
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Copies the text byte by byte, undoing the escapes; the result may hold bytes that are not ASCII.
std::string decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // For %20 this is 2 * 16 + 0 = 32, a blank. The condition wants both digits inside the
            // text, so a closing "%2" is copied unchanged.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// True means that the opener process was started, not that the link was shown.
bool spawnOpener(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return false;
    // xdg-open hands the link over and ends; collect it off the main thread's way.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

} // namespace

std::optional<std::string> UpdateCheck::fileAddress(const std::string& site) {
    if (site.empty()) return std::nullopt;
    std::string address = site;
    if (address.back() != '/') address += '/';
    address += FILE_PATH;
    if (!platform::WebClient::acceptableUrl(address, platform::WebClient::Options{}.maxUrlLength))
        return std::nullopt;
    return address;
}

bool UpdateCheck::start(const std::string& site,
                        std::function<void(std::optional<std::map<std::string, std::string>>)> done) {
    const auto address = fileAddress(site);
    auto stage = mirel::MrlGraphics::getStage();
    // Checked before the shared request is touched, so a refused start leaves an earlier one
    // running.
    if (!address || !stage) return false;
    // Unhooks the earlier listener, whose id would otherwise be overwritten below and could no
    // longer be removed.
    stopPolling();
    Request& r = request();
    r.address = *address;
    r.done = std::move(done);
    r.stage = stage;
    // The request goes out at the next frame, once the one being made has
    // been shown: the web client's library is loaded then.
    r.frames = stage->addEventListener(platform::events::ENTER_FRAME, [](platform::Event&) {
        Request& me = request();
        if (!me.address.empty()) send();
        // The reply callback runs inside this call and may unhook this very listener.
        if (me.client) me.client->poll();
        // With frames at 0 the reply has been told, and the client can go now that its poll() has
        // returned. If done called start() again, frames is set and the client stays until send()
        // replaces it.
        if (me.client && me.client->inFlight() == 0 && !me.frames) me.client.reset();
    });
    return true;
}

bool UpdateCheck::pending() {
    const Request& r = request();
    return !r.address.empty() || (r.client && r.client->inFlight() > 0);
}

std::map<std::string, std::string> UpdateCheck::parseVariables(const std::string& text) {
    std::map<std::string, std::string> vars;
    size_t at = 0;
    // Also runs with at equal to the size, where the piece is empty and adds nothing; end + 1 then
    // passes the size and ends the loop.
    while (at <= text.size()) {
        size_t end = text.find('&', at);
        if (end == std::string::npos) end = text.size();
        std::string pair = text.substr(at, end - at);
        // A file saved with a line end after the last value.
        while (!pair.empty() && (pair.back() == '\n' || pair.back() == '\r'))
            pair.pop_back();
        const size_t eq = pair.find('=');
        // Split before decoding, so that an escaped & or = stays part of its value. A piece
        // without a name or without = is dropped, and a repeated name keeps its last value.
        if (eq != std::string::npos && eq > 0) vars[decode(pair.substr(0, eq))] = decode(pair.substr(eq + 1));
        at = end + 1;
    }
    return vars;
}

bool UpdateCheck::isNewer(const std::string& version) {
    if (version.empty() || version.size() > 16) return false;
    if (!std::all_of(version.begin(), version.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return false;
    if (version.front() == '.' && version.size() == 1) return false;
    // strtod stops at a second dot, so "1.2.3" counts as 1.2, while "1.10" counts as 1.1 and is
    // below "1.2". An equal number is not newer.
    return std::strtod(version.c_str(), nullptr) > std::strtod(data::Configuration::version.c_str(), nullptr);
}

bool UpdateCheck::safeLink(const std::string& url) {
    // The prefix is 8 characters long, so something has to follow it.
    return url.starts_with("https://") && url.size() > 8 &&
           platform::WebClient::acceptableUrl(url, MAX_LINK_LENGTH);
}

bool UpdateCheck::openLink(const std::string& url) {
    if (!safeLink(url)) return false;
    return opener ? opener(url) : spawnOpener(url);
}

void UpdateCheck::resetStatics() {
    stopPolling();
    request().address.clear();
    request().done = nullptr;
    request().client.reset();
    connectTimeoutMs = 3000;
    totalTimeoutMs = 8000;
    opener = nullptr;
}

} // namespace dv
