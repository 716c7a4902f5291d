#include "platform/AudioDevice.h"

#include <SDL.h>

namespace platform {

std::shared_ptr<AudioDevice> AudioDevice::open(int rate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("audio: no sound output: %s", SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<AudioDevice> device(new AudioDevice(rate));
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // 512 frames: about 23 ms at 22050 Hz, well inside one 33-ms frame.
    want.samples = 512;
    want.callback = &AudioDevice::callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts our format to the hardware's.
    device->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->_device == 0) {
        SDL_Log("audio: cannot open the output device: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device->_device, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    if (_device == 0) return;
    // Waits for a running callback, so the mixer outlives its last use.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::callback(void* self, uint8_t* stream, int bytes) {
    static_cast<AudioDevice*>(self)->mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

} // namespace platform
