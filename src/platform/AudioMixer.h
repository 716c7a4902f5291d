#pragma once

#include "platform/AudioBackend.h"

#include <mutex>

namespace platform {

// Our software mixer: mono clips mixed to interleaved stereo 16 bit at a fixed
// rate, with volume and linear pan per channel. mix() runs on the device's
// audio thread; every other call comes from the main thread. Positions count
// the frames mixed, so they run ahead of what is heard by one device buffer.
class AudioMixer : public AudioBackend {
public:
    explicit AudioMixer(int rate, int maxChannels = 32);
    int rate() const { return _rate; }
    uint64_t start(std::shared_ptr<const AudioData> data, double startMs, int repeats,
                   AudioTransform transform) override;
    void stop(uint64_t channel) override;
    void setTransform(uint64_t channel, AudioTransform transform) override;
    double position(uint64_t channel) override;
    void takeCompleted(std::vector<Completion>& out) override;
    // Writes `frames` stereo frames into out (overwriting it) and moves the
    // channels on; the sum is clamped to the 16-bit range.
    void mix(int16_t* out, int frames);

private:
    struct Voice {
        uint64_t id;
        std::shared_ptr<const AudioData> data;
        double startMs;
        // Read position in source samples, where each pass starts, and the
        // source samples advanced per output frame.
        double cursor, passStart, step;
        int passesLeft;
        uint64_t framesPlayed;
        float left, right;
    };
    static void gains(AudioTransform t, float& left, float& right);
    double positionOf(const Voice& v) const;
    int _rate;
    size_t _maxChannels;
    uint64_t _nextId = 1;
    std::mutex _lock;
    std::vector<Voice> _voices;
    std::vector<Completion> _completed;
    std::vector<float> _sum;
};

} // namespace platform
