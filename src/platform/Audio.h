#pragma once

#include "platform/AudioBackend.h"
#include "platform/AudioChannel.h"

#include <memory>

namespace platform {

// The program's sound output. Without a backend (no device, or none opened)
// every play gives no channel. Main thread only.
class Audio {
public:
    // Opens the default output device with our own mixer at the given rate.
    // Returns false, leaving no backend, when there is no sound output.
    static bool openDevice(int rate = 22050);
    // Replaces the backend (tests install a recorder); channels of the old one
    // end silently, without completions. Null removes sound output.
    static void setBackend(std::shared_ptr<AudioBackend> backend);
    static std::shared_ptr<AudioBackend> backend();
    static void close() { setBackend(nullptr); }
    // Delivers the completions the backend has gathered since the last call;
    // the host calls it once per frame, before the frame event.
    static void pump();
    // Number of channels playing, as far as the main thread has been told.
    static size_t channelCount();

private:
    friend class AudioClip;
    friend class AudioChannel;
    static std::shared_ptr<AudioChannel> start(std::shared_ptr<const AudioData> data, double startMs,
                                               int repeats, AudioTransform transform);
    static void stop(AudioChannel& channel);
    static void setTransform(AudioChannel& channel);
    static double position(const AudioChannel& channel);
};

} // namespace platform
