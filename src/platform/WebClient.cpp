#include "platform/WebClient.h"

// Only the types and constants: the library itself is loaded at run time.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>

namespace platform {

struct WebClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    size_t replyBytes = 0;
    size_t maxReplyBytes = 0;
    // Only for a GET: the body so far and who is told.
    bool keep = false;
    std::string body;
    Reply done;
};

namespace {

// libcurl is opened with the first client, not with the program: it and
// what it pulls in (TLS, the resolvers, compression) cost start-up time and
// memory before the first frame, and nothing needs it that early. Without
// it every request is refused and the program runs on without them.
struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAdd = nullptr;
    decltype(&curl_multi_remove_handle) multiRemove = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

template <class F> bool bind(void* lib, F& fn, const char* name) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

// The library's entry points, or null when it cannot be loaded (said once).
const Curl* curl() {
    static const Curl* loaded = []() -> const Curl* {
        const char* name = WebClient::library.c_str();
        void* lib = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            std::fprintf(stderr, "web: %s cannot be loaded (%s): no update check, no reports\n", name,
                         dlerror());
            return nullptr;
        }
        static Curl c;
        bool ok =
            bind(lib, c.globalInit, "curl_global_init") && bind(lib, c.multiInit, "curl_multi_init") &&
            bind(lib, c.multiCleanup, "curl_multi_cleanup") &&
            bind(lib, c.multiAdd, "curl_multi_add_handle") &&
            bind(lib, c.multiRemove, "curl_multi_remove_handle") &&
            bind(lib, c.multiPerform, "curl_multi_perform") &&
            bind(lib, c.multiInfoRead, "curl_multi_info_read") && bind(lib, c.easyInit, "curl_easy_init") &&
            bind(lib, c.easyCleanup, "curl_easy_cleanup") && bind(lib, c.easySetopt, "curl_easy_setopt") &&
            bind(lib, c.easyGetinfo, "curl_easy_getinfo") && bind(lib, c.slistAppend, "curl_slist_append") &&
            bind(lib, c.slistFreeAll, "curl_slist_free_all");
        if (!ok || c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            std::fprintf(stderr, "web: %s is unusable: no update check, no reports\n", name);
            return nullptr;
        }
        // Stays loaded for the run: transfers may be under way until exit.
        return &c;
    }();
    return loaded;
}

size_t takeReply(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebClient::Transfer*>(user);
    size_t n = size * count;
    t->replyBytes += n;
    // Returning less than given aborts the transfer.
    if (t->replyBytes > t->maxReplyBytes) return 0;
    if (t->keep) t->body.append(data, n);
    return n;
}

} // namespace

bool WebClient::acceptableUrl(const std::string& url, size_t maxLength) {
    if (url.size() > maxLength) return false;
    if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

WebClient::WebClient() : WebClient(Options{}) {}

WebClient::WebClient(const Options& options) : _options(options) {
    if (const Curl* c = curl()) _multi = c->multiInit();
}

bool WebClient::available() {
    return curl() != nullptr;
}

WebClient::~WebClient() {
    // Nobody is told of transfers dropped with the client.
    while (!_transfers.empty()) {
        _transfers.back()->done = nullptr;
        finish(_transfers.back()->easy, false);
    }
    if (_multi) curl()->multiCleanup(static_cast<CURLM*>(_multi));
}

bool WebClient::post(const std::string& url, const std::string& contentType, const std::string& body) {
    if (body.size() > _options.maxBodyBytes || contentType.find_first_of("\r\n") != std::string::npos)
        return false;
    return start(url, &contentType, &body, nullptr);
}

bool WebClient::get(const std::string& url, Reply done) {
    return start(url, nullptr, nullptr, std::move(done));
}

bool WebClient::start(const std::string& url, const std::string* contentType, const std::string* body,
                      Reply done) {
    if (!_multi || _transfers.size() >= _options.maxInFlight || !acceptableUrl(url, _options.maxUrlLength))
        return false;
    const Curl& c = *curl();
    auto* t = new Transfer;
    t->maxReplyBytes = _options.maxReplyBytes;
    t->keep = !body;
    t->done = std::move(done);
    t->easy = c.easyInit();
    bool ok = t->easy != nullptr;
    if (contentType) {
        std::string header = "Content-Type: " + *contentType;
        t->headers = c.slistAppend(nullptr, header.c_str());
        ok = ok && t->headers;
    }
    auto set = [&](CURLoption o, auto v) {
        if (ok) ok = c.easySetopt(t->easy, o, v) == CURLE_OK;
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    // No signals (we are not alone in the process) and no wait for a stuck
    // resolver when a transfer is dropped.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, _options.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, _options.totalTimeoutMs);
    if (body) {
        set(CURLOPT_HTTPHEADER, t->headers);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        set(CURLOPT_COPYPOSTFIELDS, body->c_str());
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    set(CURLOPT_WRITEFUNCTION, &takeReply);
    set(CURLOPT_WRITEDATA, t);
    set(CURLOPT_PRIVATE, t);
    if (ok) ok = c.multiAdd(static_cast<CURLM*>(_multi), t->easy) == CURLM_OK;
    if (!ok) {
        if (t->easy) c.easyCleanup(t->easy);
        c.slistFreeAll(t->headers);
        delete t;
        return false;
    }
    _transfers.push_back(t);
    return true;
}

void WebClient::poll() {
    if (!_multi || _transfers.empty()) return;
    const Curl& c = *curl();
    auto* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    c.multiPerform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = c.multiInfoRead(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        long status = 0;
        bool ok = msg->data.result == CURLE_OK &&
                  c.easyGetinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
                  status >= 200 && status < 300;
        finish(msg->easy_handle, ok);
    }
}

void WebClient::finish(void* easy, bool ok) {
    auto it =
        std::find_if(_transfers.begin(), _transfers.end(), [&](Transfer* t) { return t->easy == easy; });
    if (it == _transfers.end()) return;
    Transfer* t = *it;
    _transfers.erase(it);
    const Curl& c = *curl();
    c.multiRemove(static_cast<CURLM*>(_multi), t->easy);
    c.easyCleanup(t->easy);
    c.slistFreeAll(t->headers);
    Reply done = std::move(t->done);
    std::string body = ok ? std::move(t->body) : std::string();
    delete t;
    ++(ok ? _succeeded : _failed);
    // Last: the callback may start new transfers (it must not drop the client).
    if (done) done(ok, body);
}

} // namespace platform
