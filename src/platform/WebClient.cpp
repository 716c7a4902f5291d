#include "platform/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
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

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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
    globalInit();
    _multi = curl_multi_init();
}

WebClient::~WebClient() {
    // Nobody is told of transfers dropped with the client.
    while (!_transfers.empty()) {
        _transfers.back()->done = nullptr;
        finish(_transfers.back()->easy, false);
    }
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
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
    auto* t = new Transfer;
    t->maxReplyBytes = _options.maxReplyBytes;
    t->keep = !body;
    t->done = std::move(done);
    t->easy = curl_easy_init();
    bool ok = t->easy != nullptr;
    if (contentType) {
        std::string header = "Content-Type: " + *contentType;
        t->headers = curl_slist_append(nullptr, header.c_str());
        ok = ok && t->headers;
    }
    auto set = [&](CURLoption o, auto v) {
        if (ok) ok = curl_easy_setopt(t->easy, o, v) == CURLE_OK;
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
    if (ok) ok = curl_multi_add_handle(static_cast<CURLM*>(_multi), t->easy) == CURLM_OK;
    if (!ok) {
        if (t->easy) curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
        delete t;
        return false;
    }
    _transfers.push_back(t);
    return true;
}

void WebClient::poll() {
    if (!_multi || _transfers.empty()) return;
    auto* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        long status = 0;
        bool ok = msg->data.result == CURLE_OK &&
                  curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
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
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
    Reply done = std::move(t->done);
    std::string body = ok ? std::move(t->body) : std::string();
    delete t;
    ++(ok ? _succeeded : _failed);
    // Last: the callback may start new transfers (it must not drop the client).
    if (done) done(ok, body);
}

} // namespace platform
