#pragma once

#include "platform/ReportClient.h"
#include "platform/WebClient.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The analytics client over HTTPS: reports are queued as JSON events and
// posted in batches to the service address, one batch when forced, when the
// queue is full, or when the oldest held report has waited long enough.
// Posts that fail are not retried; the queue is bounded, so an unreachable
// service costs nothing but dropped reports.
class ReportClientWeb : public ReportClient {
public:
    struct Options {
        size_t batchSize = 32;
        size_t maxQueued = 256;
        int64_t maxWaitMs = 10000;
        WebClient::Options web;
        // Plain http to 127.0.0.1 only, for tests against a local server.
        bool allowLoopbackHttp = false;
    };
    using TimeSource = std::function<int64_t()>;

    // The address must be an https:// URL (WebClient::acceptableUrl);
    // otherwise the client sends nothing.
    ReportClientWeb(std::string serviceAddress, const Options& options, TimeSource now);
    explicit ReportClientWeb(std::string serviceAddress);

    void view(int gameId, const std::string& key, const std::string& address) override;
    void play() override;
    void levelCounter(const std::string& name, int level, bool unique) override;
    void levelAverage(const std::string& name, int level, int value, bool unique) override;
    void levelRangedMetric(const std::string& name, int level, int value) override;
    void customMetric(const std::string& name, const std::string& group) override;
    void forceSend() override;
    void pause() override { _paused = true; }
    void unpause() override { _paused = false; }
    void poll() override;

    bool sending() const { return _valid; }
    size_t queued() const { return _queue.size(); }
    WebClient& web() { return _web; }

private:
    void enqueue(nlohmann::json event);
    void send();

    std::string _address;
    bool _valid;
    Options _options;
    TimeSource _now;
    WebClient _web;
    nlohmann::json _queue = nlohmann::json::array();
    int64_t _oldest = 0;
    bool _paused = false;
    int _gameId = 0;
    std::string _key;
};

} // namespace platform
