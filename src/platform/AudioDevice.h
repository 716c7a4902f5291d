#pragma once

#include "platform/AudioMixer.h"

#include <cstdint>
#include <memory>

namespace platform {

// The SDL output device, fed by our mixer from SDL's audio callback. SDL_mixer
// is not used: it cannot tell a chunk's play position, which pausing a track
// and resuming it where it was needs.
class AudioDevice : public AudioMixer {
public:
    // Null when SDL has no sound output (no driver, no device).
    static std::shared_ptr<AudioDevice> open(int rate = 22050);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    explicit AudioDevice(int rate) : AudioMixer(rate) {}
    static void callback(void* self, uint8_t* stream, int bytes);
    uint32_t _device = 0;
};

} // namespace platform
