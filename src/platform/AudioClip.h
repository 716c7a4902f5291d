#pragma once

#include "platform/AudioChannel.h"
#include "platform/AudioData.h"
#include "platform/AudioTransform.h"

#include <memory>

namespace platform {

// A playable sound: the base of the program's embedded sound classes. Any
// number of channels may play one clip at once.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    explicit AudioClip(std::shared_ptr<const AudioData> data);
    virtual ~AudioClip() = default;
    // Milliseconds; above 0 for every embedded sound.
    double length() const;
    const std::shared_ptr<const AudioData>& data() const { return _data; }
    // Plays from startMs to the end and then `repeats` more times from
    // startMs. Null when there is no sound output or no free channel.
    std::shared_ptr<AudioChannel> play(double startMs = 0, int repeats = 0, AudioTransform transform = {});

private:
    std::shared_ptr<const AudioData> _data;
};

} // namespace platform
