#pragma once

#include "platform/AudioBackend.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

// Our software mixer: mono clips mixed to interleaved stereo 16 bit at a fixed
// rate, with volume and linear pan per channel. mix() runs on the device's
// audio thread; every other call comes from the main thread. Positions count
// the frames mixed, so they run ahead of what is heard by one device buffer.
//
// A sound made as it plays (AudioData::blocks) is read from a ring of a few
// blocks per channel: the blocks where the channel goes next (on through
// its end to its repeats' start) are made ahead, off the audio thread, which
// only reads what is there. A block still missing when its turn comes plays
// as silence while the position moves on.
class AudioMixer : public AudioBackend {
public:
    // Blocks held per channel of a sound made as it plays: the one playing
    // and those after it.
    static constexpr size_t RING = 4;
    // How the blocks ahead are made: on a thread of the mixer's own (started
    // by the first such sound), or only by fillAhead() (tests).
    enum class Fill { onThread, onCall };
    explicit AudioMixer(int rate, int maxChannels = 32, Fill fill = Fill::onThread);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    int rate() const { return _rate; }
    // A sound made as it plays has its first two blocks made here, so a
    // channel never starts silent.
    uint64_t start(std::shared_ptr<const AudioData> data, double startMs, int repeats,
                   AudioTransform transform) override;
    void stop(uint64_t channel) override;
    void setTransform(uint64_t channel, AudioTransform transform) override;
    double position(uint64_t channel) override;
    void takeCompleted(std::vector<Completion>& out) override;
    // Writes `frames` stereo frames into out (overwriting it) and moves the
    // channels on; the sum is clamped to the 16-bit range.
    void mix(int16_t* out, int frames);
    // Makes every block the channels want ahead and do not have yet, on the
    // calling thread. For Fill::onCall; the thread does it by itself.
    void fillAhead();

private:
    static constexpr size_t NONE = size_t(-1);
    struct Ring {
        struct Slot {
            // The block held, and the one being made for the slot.
            size_t block = NONE, pending = NONE;
            std::vector<int16_t> samples;
        };
        std::shared_ptr<const AudioBlocks> source;
        std::array<Slot, RING> slots;
    };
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
        // A sound made as it plays: its ring, and the block last read (its
        // first sample, length and samples, null while missing).
        std::shared_ptr<Ring> ring;
        size_t block = NONE, blockStart = 0, blockLength = 0;
        const int16_t* blockSamples = nullptr;
    };
    // The distinct blocks a channel reads next, the one under its cursor
    // first; at most RING.
    struct Ahead {
        std::array<size_t, RING> blocks;
        size_t count = 0;
        bool has(size_t block) const;
    };
    struct Work {
        std::shared_ptr<Ring> ring;
        size_t block, slot;
    };
    static void gains(AudioTransform t, float& left, float& right);
    static Ahead ahead(const Voice& v);
    static void render(const Ring& ring, size_t block, std::vector<int16_t>& out);
    double positionOf(const Voice& v) const;
    // The sample at source index i of a voice with a ring; notes in `moved`
    // when the voice reads a block other than the last or misses one.
    int16_t ringSample(Voice& v, size_t i, bool& moved);
    // Under the lock: the most pressing missing block, its slot marked as
    // being filled; false when every channel has what it wants.
    bool nextWork(Work& work);
    void install(const Work& work, std::vector<int16_t>& samples);
    void fillLoop();
    int _rate;
    size_t _maxChannels;
    Fill _fill;
    uint64_t _nextId = 1;
    std::mutex _lock;
    std::vector<Voice> _voices;
    std::vector<Completion> _completed;
    std::vector<float> _sum;
    std::condition_variable _wanted;
    bool _stopping = false;
    std::thread _filler;
};

} // namespace platform
