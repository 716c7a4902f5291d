#pragma once

#include "platform/AudioTransform.h"

#include <cstdint>
#include <functional>

namespace platform {

// One playing of a clip. The audio system keeps the channel alive while it
// plays, so a dropped handle does not silence it; it lets go when the channel
// ends or is stopped.
class AudioChannel {
public:
    AudioChannel(uint64_t id, AudioTransform transform) : _id(id), _transform(transform) {}
    uint64_t id() const { return _id; }
    bool playing() const { return _playing; }
    // Milliseconds from the clip's start, counting on through the repeats;
    // once ended or stopped, the position it had then.
    double position() const;
    // Silences the channel; the completion listener is not called.
    void stop();
    AudioTransform transform() const { return _transform; }
    void setTransform(AudioTransform transform);
    // Called on the main thread, from Audio::pump(), when the channel has
    // played to its end; not after stop(). An empty function removes it.
    void setOnComplete(std::function<void()> fn) { _onComplete = std::move(fn); }

private:
    friend class Audio;
    // Called by the audio system when the channel's backend has let go of it.
    void ended(double positionMs);
    uint64_t _id;
    AudioTransform _transform;
    bool _playing = true;
    double _endPosition = 0;
    std::function<void()> _onComplete;
};

} // namespace platform
