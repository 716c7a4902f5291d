#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Fire-and-forget web requests on the libcurl multi interface. Nothing
// waits: poll advances the transfers without blocking and is meant to run
// once per frame on the main thread. libcurl is loaded with the first
// client; when it cannot be, that is said once on stderr and every request
// is refused. A POST's reply is discarded; a GET's is
// kept and handed to its callback. A transfer whose reply grows past the cap
// is cut off and fails.
class WebClient {
public:
    struct Options {
        long connectTimeoutMs = 3000;
        long totalTimeoutMs = 10000;
        size_t maxReplyBytes = 16 * 1024;
        // Requests beyond this many in flight are refused rather than queued.
        size_t maxInFlight = 4;
        size_t maxBodyBytes = 64 * 1024;
        size_t maxUrlLength = 512;
    };

    // The library the first client loads (Debian: libcurl4); tests name
    // another before any client is made.
    static inline std::string library = "libcurl.so.4";
    // Whether libcurl could be loaded (loads it on the first call).
    static bool available();

    WebClient();
    explicit WebClient(const Options& options);
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a POST of the body. False when refused: the address is not
    // http(s) or holds control characters or spaces, the body or the address
    // is too long, too many requests are in flight, or libcurl refused.
    bool post(const std::string& url, const std::string& contentType, const std::string& body);
    // Called once from poll with the reply's body when the transfer ended
    // with a 2xx reply, or with false and an empty body otherwise.
    using Reply = std::function<void(bool ok, const std::string& body)>;
    // Starts a GET; refused (false, no callback) for the same reasons as a
    // POST. The reply's body is kept up to the reply cap.
    bool get(const std::string& url, Reply done);
    void poll();

    size_t inFlight() const { return _transfers.size(); }
    // Transfers finished with a 2xx reply, and those that ended otherwise.
    size_t succeeded() const { return _succeeded; }
    size_t failed() const { return _failed; }

    // Only http:// and https:// addresses of bounded length without control
    // characters or spaces.
    static bool acceptableUrl(const std::string& url, size_t maxLength);

    // One request in flight (internal).
    struct Transfer;

private:
    bool start(const std::string& url, const std::string* contentType, const std::string* body, Reply done);
    void finish(void* easy, bool ok);

    Options _options;
    void* _multi = nullptr;
    std::vector<Transfer*> _transfers;
    size_t _succeeded = 0;
    size_t _failed = 0;
};

} // namespace platform
