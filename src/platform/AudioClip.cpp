/*
 * Pairs shared samples with the sound output. A clip without data has length 0 and its play gives
 * no channel.
 */
#include "platform/AudioClip.h"

#include "platform/Audio.h"

namespace platform {

AudioClip::AudioClip(std::shared_ptr<const AudioData> data) : _data(std::move(data)) {}

double AudioClip::length() const {
    return _data ? _data->lengthMs() : 0;
}

std::shared_ptr<AudioChannel> AudioClip::play(double startMs, int repeats, AudioTransform transform) {
    return Audio::start(_data, startMs, repeats, transform);
}

} // namespace platform
