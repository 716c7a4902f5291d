/*
 * Answers from the live sound output while the channel plays and from its own stored state
 * afterwards.
 */
#include "platform/AudioChannel.h"

#include "platform/Audio.h"

namespace platform {

double AudioChannel::position() const {
    if (!_playing) return _endPosition;
    double pos = Audio::position(*this);
    // A negative answer means the output no longer knows the channel.
    return pos < 0 ? _endPosition : pos;
}

void AudioChannel::stop() {
    if (_playing) Audio::stop(*this);
}

void AudioChannel::setTransform(AudioTransform transform) {
    _transform = transform;
    if (_playing) Audio::setTransform(*this);
}

void AudioChannel::ended(double positionMs) {
    _playing = false;
    _endPosition = positionMs;
}

} // namespace platform
