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
// it every request is refused and the program runs on without them. The
// entry points used, as (member, libcurl's name):
#define DV_CURL_FUNCTIONS(X)                                                                                 \
    X(globalInit, curl_global_init)                                                                          \
    X(multiInit, curl_multi_init)                                                                            \
    X(multiCleanup, curl_multi_cleanup)                                                                      \
    X(multiAdd, curl_multi_add_handle)                                                                       \
    X(multiRemove, curl_multi_remove_handle)                                                                 \
    X(multiPerform, curl_multi_perform)                                                                      \
    X(multiInfoRead, curl_multi_info_read)                                                                   \
    X(easyInit, curl_easy_init)                                                                              \
    X(easyCleanup, curl_easy_cleanup)                                                                        \
    X(easySetopt, curl_easy_setopt)                                                                          \
    X(easyGetinfo, curl_easy_getinfo)                                                                        \
    X(slistAppend, curl_slist_append)                                                                        \
    X(slistFreeAll, curl_slist_free_all)

struct Curl {
#define DV_CURL_MEMBER(member, function) decltype(&function) member = nullptr;
    DV_CURL_FUNCTIONS(DV_CURL_MEMBER)
#undef DV_CURL_MEMBER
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
        bool ok = true;
#define DV_CURL_BIND(member, function) ok = ok && bind(lib, c.member, #function);
        DV_CURL_FUNCTIONS(DV_CURL_BIND)
#undef DV_CURL_BIND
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
