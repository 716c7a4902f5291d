/*
 * Simulates playback as bookkeeping: a channel is an elapsed time running towards a total fixed at
 * its start. The overridden calls go through catchUp() first, so time already passed is applied
 * before they read or change anything. Finished channels move from _channels to _completed, where
 * they wait until takeCompleted() hands them over.
 */
#include "platform/AudioRecorder.h"

#include "platform/Clock.h"

#include <algorithm>

namespace platform {

void AudioRecorder::record(Kind kind, const Channel& c, double positionMs) {
    _log.push_back({kind, c.id, c.data->name, c.startMs, c.repeats, c.transform, positionMs});
}

void AudioRecorder::followClock() {
    _following = true;
    _clockMs = Clock::getTimer();
}

// A clock that went back moves no channel, but the baseline still follows it.
void AudioRecorder::catchUp() {
    if (!_following) return;
    int64_t now = Clock::getTimer();
    if (now > _clockMs) advance(double(now - _clockMs));
    _clockMs = now;
}

uint64_t AudioRecorder::start(std::shared_ptr<const AudioData> data, double startMs, int repeats,
                              AudioTransform transform) {
    catchUp();
    if (_channels.size() >= _maxChannels || !data) return 0;
    Channel c{_nextId++, std::move(data), std::max(0.0, startMs), std::max(0, repeats), transform, 0, 0};
    // A start at or past the end gives a pass of 0, which completes at once below. Otherwise each
    // pass begins at startMs: 1000 ms of sound from 250 with 1 repeat lasts 2 * 750 = 1500.
    double pass = std::max(0.0, c.data->lengthMs() - c.startMs);
    c.totalMs = pass > 0 ? pass * (c.repeats + 1.0) : 0;
    record(Kind::START, c, c.startMs);
    if (c.totalMs == 0) {
        record(Kind::COMPLETE, c, c.startMs);
        _completed.push_back({c.id, c.startMs});
        return c.id;
    }
    _channels.push_back(std::move(c));
    return _channels.back().id;
}

void AudioRecorder::stop(uint64_t channel) {
    catchUp();
    for (auto it = _channels.begin(); it != _channels.end(); ++it) {
        if (it->id != channel) continue;
        record(Kind::STOP, *it, it->startMs + it->elapsedMs);
        _channels.erase(it);
        break;
    }
    // A completion still waiting is dropped too, so a stopped channel is not reported afterwards.
    std::erase_if(_completed, [&](const Completion& c) { return c.channel == channel; });
}

void AudioRecorder::setTransform(uint64_t channel, AudioTransform transform) {
    catchUp();
    for (auto& c : _channels) {
        if (c.id != channel) continue;
        c.transform = transform;
        record(Kind::TRANSFORM, c, c.startMs + c.elapsedMs);
    }
}

double AudioRecorder::position(uint64_t channel) {
    catchUp();
    for (const auto& c : _channels)
        if (c.id == channel) return c.startMs + c.elapsedMs;
    for (const auto& c : _completed)
        if (c.channel == channel) return c.positionMs;
    return -1;
}

void AudioRecorder::takeCompleted(std::vector<Completion>& out) {
    catchUp();
    out.insert(out.end(), _completed.begin(), _completed.end());
    _completed.clear();
}

void AudioRecorder::advance(double ms) {
    for (auto& c : _channels) {
        // Capping at the total keeps the end position exact however large the step. Channels
        // ending in the same step complete in start order, not by end time.
        c.elapsedMs = std::min(c.totalMs, c.elapsedMs + ms);
        if (c.elapsedMs < c.totalMs) continue;
        record(Kind::COMPLETE, c, c.startMs + c.totalMs);
        _completed.push_back({c.id, c.startMs + c.totalMs});
    }
    std::erase_if(_channels, [](const Channel& c) { return c.elapsedMs >= c.totalMs; });
}

// Does not catch up with the clock, so positions are as of the last call that did.
std::vector<AudioRecorder::Playing> AudioRecorder::playing() const {
    std::vector<Playing> out;
    for (const auto& c : _channels)
        out.push_back({c.id, c.data->name, c.startMs, c.repeats, c.transform, c.startMs + c.elapsedMs,
                       c.data->lengthMs()});
    return out;
}

} // namespace platform
