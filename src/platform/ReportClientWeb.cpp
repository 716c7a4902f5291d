/*
 * Gathers play reports as JSON events and posts them in batches. Each report method hands one
 * event to enqueue, which calls send once the batch is large enough; forceSend and poll lead to
 * the same send. Small batches depend on regular calls of poll to go out on time.
 */
#include "platform/ReportClientWeb.h"

#include "platform/Clock.h"

namespace platform {

using nlohmann::json;

// Members are initialised in the order of their declaration, so _valid tests _address after the
// parameter has been moved into it.
ReportClientWeb::ReportClientWeb(std::string serviceAddress, const Options& options, TimeSource now)
    : _address(std::move(serviceAddress)),
      _valid((_address.starts_with("https://") ||
              (options.allowLoopbackHttp && _address.starts_with("http://127.0.0.1:"))) &&
             WebClient::acceptableUrl(_address, options.web.maxUrlLength)),
      _options(options), _now(std::move(now)), _web(options.web) {}

ReportClientWeb::ReportClientWeb(std::string serviceAddress)
    : ReportClientWeb(std::move(serviceAddress), Options{}, &Clock::realTime) {}

void ReportClientWeb::enqueue(json event) {
    // With an unusable address the queue stays empty, so send and poll find nothing to post.
    if (!_valid) return;
    if (_queue.empty()) _oldest = _now();
    // Beyond the bound the oldest reports go first.
    if (_queue.size() >= _options.maxQueued) _queue.erase(_queue.begin());
    _queue.push_back(std::move(event));
    if (_queue.size() >= _options.batchSize) send();
}

void ReportClientWeb::view(int gameId, const std::string& key, const std::string& address) {
    // Id and key are read when a batch is sent, so events already waiting go out under the new
    // ones too.
    _gameId = gameId;
    _key = key;
    enqueue({{"kind", "view"}, {"address", address}});
}

void ReportClientWeb::play() {
    enqueue({{"kind", "play"}});
}

void ReportClientWeb::levelCounter(const std::string& name, int level, bool unique) {
    enqueue({{"kind", "levelCounter"}, {"name", name}, {"level", level}, {"unique", unique}});
}

void ReportClientWeb::levelAverage(const std::string& name, int level, int value, bool unique) {
    enqueue(
        {{"kind", "levelAverage"}, {"name", name}, {"level", level}, {"value", value}, {"unique", unique}});
}

void ReportClientWeb::levelRangedMetric(const std::string& name, int level, int value) {
    enqueue({{"kind", "levelRangedMetric"}, {"name", name}, {"level", level}, {"value", value}});
}

void ReportClientWeb::customMetric(const std::string& name, const std::string& group) {
    enqueue({{"kind", "customMetric"}, {"name", name}, {"group", group}});
}

void ReportClientWeb::forceSend() {
    send();
}

void ReportClientWeb::send() {
    if (_paused || _queue.empty()) return;
    // The move empties the queue, and the next line makes it an array again.
    json batch = {{"game", _gameId}, {"key", _key}, {"events", std::move(_queue)}};
    _queue = json::array();
    // A refused post (too many in flight, too large) drops the batch: reports are fire-and-forget.
    _web.post(_address, "application/json", batch.dump(-1, ' ', false, json::error_handler_t::replace));
}

void ReportClientWeb::poll() {
    // With the default wait, a report queued at 1000 ms goes out at the first poll from 11000 ms
    // on, unless paused.
    if (!_queue.empty() && _now() - _oldest >= _options.maxWaitMs) send();
    _web.poll();
}

} // namespace platform
