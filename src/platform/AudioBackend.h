#pragma once

#include "platform/AudioData.h"
#include "platform/AudioTransform.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Where channels really play: the device mixer, or the recorder of tests.
// Channel numbers are never reused, so a stale number names nothing. Every
// call comes from the main thread; an implementation with a thread of its own
// locks for itself.
class AudioBackend {
public:
    struct Completion {
        uint64_t channel;
        double positionMs;
    };
    virtual ~AudioBackend() = default;
    // Plays the data from startMs to its end, then `repeats` more times from
    // startMs again. Returns the new channel's number, or 0 when no channel is
    // free.
    virtual uint64_t start(std::shared_ptr<const AudioData> data, double startMs, int repeats,
                           AudioTransform transform) = 0;
    // Silences the channel without a completion. Unknown numbers are ignored.
    virtual void stop(uint64_t channel) = 0;
    virtual void setTransform(uint64_t channel, AudioTransform transform) = 0;
    // Milliseconds from the data's start: startMs plus the time played, so it
    // counts on through the repeats. -1 for a channel that is not playing.
    virtual double position(uint64_t channel) = 0;
    // Moves the channels that have played to their end since the last call
    // into `out`, oldest first.
    virtual void takeCompleted(std::vector<Completion>& out) = 0;
};

} // namespace platform
