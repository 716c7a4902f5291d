#pragma once

#include "platform/AudioBackend.h"

#include <cstdint>
#include <string>

namespace platform {

// A backend without output for tests: it records what is asked of it, and its
// channels move on only when advance() is called, so positions and
// completions are exact.
class AudioRecorder : public AudioBackend {
public:
    enum class Kind { START, STOP, TRANSFORM, COMPLETE };
    struct Record {
        Kind kind;
        uint64_t channel;
        // The data's name.
        std::string sound;
        double startMs;
        int repeats;
        AudioTransform transform;
        // Where the channel was when stopped or completed (startMs on START).
        double positionMs;
    };
    struct Playing {
        uint64_t channel;
        std::string sound;
        double startMs;
        int repeats;
        AudioTransform transform;
        double positionMs;
        double lengthMs;
    };

    // maxChannels 0 gives no channel for any play.
    explicit AudioRecorder(size_t maxChannels = 32) : _maxChannels(maxChannels) {}
    uint64_t start(std::shared_ptr<const AudioData> data, double startMs, int repeats,
                   AudioTransform transform) override;
    void stop(uint64_t channel) override;
    void setTransform(uint64_t channel, AudioTransform transform) override;
    double position(uint64_t channel) override;
    void takeCompleted(std::vector<Completion>& out) override;

    // Moves every playing channel on by ms; those that reach their end
    // complete (delivered by the next Audio::pump()).
    void advance(double ms);
    // From now on the channels also move on with platform::Clock (the
    // headless host's virtual one in whole-program tests): every call first
    // advances them by the time the clock has moved since the last call.
    void followClock();
    const std::vector<Record>& log() const { return _log; }
    void clearLog() { _log.clear(); }
    // The channels playing, oldest first.
    std::vector<Playing> playing() const;

private:
    struct Channel {
        uint64_t id;
        std::shared_ptr<const AudioData> data;
        double startMs;
        int repeats;
        AudioTransform transform;
        double elapsedMs;
        double totalMs;
    };
    void record(Kind kind, const Channel& c, double positionMs);
    void catchUp();
    bool _following = false;
    int64_t _clockMs = 0;
    size_t _maxChannels;
    uint64_t _nextId = 1;
    std::vector<Channel> _channels;
    std::vector<Completion> _completed;
    std::vector<Record> _log;
};

} // namespace platform
