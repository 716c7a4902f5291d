/*
 * Checks the mixer frame by frame: start positions, repeats, volume and pan, clamping, channel
 * limits, completions and sounds made in blocks while they play. Tests start a channel, pull
 * frames with the mix helper, then ask for the position or take the completions. Most mixers and
 * clips run at 1000 samples per second, so one frame is one millisecond. For block sounds,
 * fillAhead or the mixer's own thread has to make a block before mix reaches it.
 */
#include "platform/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <thread>

using platform::AudioData;
using platform::AudioMixer;
using platform::AudioTransform;

namespace {

// A ramp 1, 2, 3, ... so every sample tells where it was read from.
std::shared_ptr<const AudioData> ramp(int samples, int rate = 1000) {
    auto d = std::make_shared<AudioData>();
    d->name = "ramp";
    d->rate = rate;
    d->samples.resize(samples);
    // Starting at 1 keeps 0 free to mean silence; sample i holds i + 1.
    std::iota(d->samples.begin(), d->samples.end(), int16_t(1));
    return d;
}

std::shared_ptr<const AudioData> constant(int samples, int16_t value) {
    auto d = std::make_shared<AudioData>();
    d->rate = 1000;
    d->samples.assign(samples, value);
    return d;
}

// The same ramp made as it plays, in blocks of `size`; counts the blocks made.
class RampBlocks : public platform::AudioBlocks {
public:
    RampBlocks(size_t length, size_t size) : _length(length), _size(size) {}
    size_t length() const override { return _length; }
    size_t blockSize() const override { return _size; }
    void render(size_t index, int16_t* out) const override {
        // The last block may be short: with length 10 and blocks of 4, block 2 writes samples 9
        // and 10 and leaves the rest of the buffer alone.
        for (size_t i = 0; i < _size && index * _size + i < _length; ++i)
            out[i] = int16_t(index * _size + i + 1);
        ++made;
    }
    // Mutable because render is const, atomic because the mixer's thread may count while the test
    // reads.
    mutable std::atomic<int> made{0};

private:
    size_t _length, _size;
};

std::shared_ptr<const AudioData> streamed(std::shared_ptr<RampBlocks> blocks, int rate = 1000) {
    auto d = std::make_shared<AudioData>();
    d->name = "ramp";
    d->rate = rate;
    // The samples stay empty; the sound's content comes from the blocks alone.
    d->blocks = std::move(blocks);
    return d;
}

std::vector<int16_t> mix(AudioMixer& m, int frames) {
    // Two interleaved values per frame, left then right, so frame f starts at index 2 * f. The -1
    // fill tells a value the mixer never wrote from silence, which is 0.
    std::vector<int16_t> out(size_t(frames) * 2, -1);
    m.mix(out.data(), frames);
    return out;
}

} // namespace

TEST(AudioMixer, OneShotPlaysItsSamplesThenCompletesWithItsLength) {
    AudioMixer m(1000);
    uint64_t id = m.start(ramp(10), 0, 0, {});
    ASSERT_NE(id, 0u);
    auto out = mix(m, 6);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 1);
    // Index 10 is the left side of frame 5, which holds the sixth sample.
    EXPECT_EQ(out[10], 6);
    EXPECT_DOUBLE_EQ(m.position(id), 6.0);
    std::vector<AudioMixer::Completion> done;
    m.takeCompleted(done);
    EXPECT_TRUE(done.empty());

    out = mix(m, 6);
    // Six frames were mixed before, so frame 3 here is sample index 9, the last one.
    EXPECT_EQ(out[6], 10);
    EXPECT_EQ(out[8], 0) << "silence after the end";
    m.takeCompleted(done);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].channel, id);
    // The position stops at the sound's 10 ms, although 12 frames were mixed.
    EXPECT_DOUBLE_EQ(done[0].positionMs, 10.0);
    EXPECT_DOUBLE_EQ(m.position(id), -1) << "taken completions are forgotten";
}

TEST(AudioMixer, LoopPausedAfterTwoAndAHalfLengthsResumesHalfWay) {
    AudioMixer m(1000);
    auto data = ramp(10);
    uint64_t loop = m.start(data, 0, 9999, {});
    auto out = mix(m, 25);
    EXPECT_EQ(out[2 * 10], 1) << "the second pass starts from the beginning";
    // Frame 24 is index 4 of the third pass, since 24 - 2 * 10 = 4, and that sample holds 5.
    EXPECT_EQ(out[2 * 24], 5);
    double pos = m.position(loop);
    EXPECT_DOUBLE_EQ(pos, 25.0) << "the position counts on through the repeats";
    m.stop(loop);
    // Reduces 25 to 5, so the remainder plays the values 6 to 10 and then falls silent.
    while (pos >= data->lengthMs())
        pos -= data->lengthMs();

    uint64_t rest = m.start(data, pos, 0, {});
    out = mix(m, 8);
    EXPECT_EQ(out[0], 6);
    EXPECT_EQ(out[2 * 4], 10);
    EXPECT_EQ(out[2 * 5], 0);
    std::vector<AudioMixer::Completion> done;
    m.takeCompleted(done);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].channel, rest);
    EXPECT_DOUBLE_EQ(done[0].positionMs, 10.0);
}

TEST(AudioMixer, RepeatsReturnToTheStartPosition) {
    AudioMixer m(1000);
    // Starts 2 ms into a 4 ms sound with one repeat, so each pass plays just the values 3 and 4.
    uint64_t id = m.start(ramp(4), 2, 1, {});
    auto out = mix(m, 6);
    std::vector<int16_t> left;
    for (int f = 0; f < 6; ++f)
        left.push_back(out[2 * f]);
    EXPECT_EQ(left, (std::vector<int16_t>{3, 4, 3, 4, 0, 0}));
    std::vector<AudioMixer::Completion> done;
    m.takeCompleted(done);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].channel, id);
    // The position counts from the start offset: 2 + 2 passes of 2 ms = 6.
    EXPECT_DOUBLE_EQ(done[0].positionMs, 6.0);
}

TEST(AudioMixer, StartAtOrPastTheEndCompletesAtOnce) {
    AudioMixer m(1000);
    // The start equals the length, so there is nothing to play or repeat. The channel still gets a
    // valid id and its completion is ready without any mix.
    uint64_t id = m.start(ramp(10), 10, 5, {});
    ASSERT_NE(id, 0u);
    std::vector<AudioMixer::Completion> done;
    m.takeCompleted(done);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].channel, id);
}

TEST(AudioMixer, VolumeAndPanSetTheTwoSides) {
    struct Case {
        AudioTransform t;
        int16_t left, right;
    };
    // Pan lowers the side it moves away from and leaves the other at full volume: pan 0.5 gives
    // left 1000 * (1 - 0.5) = 500 and right 1000. Values out of range are clamped, so volume 2
    // with pan 3 acts as 1 and 1, and volume -1 as 0.
    const Case cases[] = {
        {{1, 0}, 1000, 1000},  {{0.5, 0}, 500, 500},    {{1, -1}, 1000, 0}, {{1, 1}, 0, 1000},
        {{1, 0.5}, 500, 1000}, {{1, -0.25}, 1000, 750}, {{2, 3}, 0, 1000},  {{-1, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        AudioMixer m(1000);
        m.start(constant(4, 1000), 0, 0, c.t);
        auto out = mix(m, 1);
        EXPECT_EQ(out[0], c.left) << "volume " << c.t.volume << " pan " << c.t.pan;
        EXPECT_EQ(out[1], c.right) << "volume " << c.t.volume << " pan " << c.t.pan;
    }
}

TEST(AudioMixer, TransformChangesTakeEffectOnTheNextMix) {
    AudioMixer m(1000);
    uint64_t id = m.start(constant(4, 1000), 0, 0, {});
    m.setTransform(id, {0.25, -1});
    auto out = mix(m, 1);
    EXPECT_EQ(out[0], 250);
    EXPECT_EQ(out[1], 0);
}

TEST(AudioMixer, OverlappingChannelsAddAndClampAtFullScale) {
    AudioMixer m(1000);
    m.start(constant(4, 30000), 0, 0, {});
    m.start(constant(4, 30000), 0, 0, {});
    // Panned fully left and two samples long, so it pulls down the left side alone, and just for
    // the first two frames.
    m.start(constant(2, -30000), 0, 0, {1, -1});
    auto out = mix(m, 3);
    // 30000 + 30000 - 30000 = 30000: clamping has to follow the whole sum. Clamping after the
    // first two would leave 32767 - 30000 = 2767.
    EXPECT_EQ(out[0], 30000);
    EXPECT_EQ(out[1], 32767);
    EXPECT_EQ(out[4], 32767);
}

TEST(AudioMixer, StoppedChannelIsSilentAndNeverCompletes) {
    AudioMixer m(1000);
    uint64_t id = m.start(ramp(3), 0, 0, {});
    // Plays the sound to its end, so a completion is waiting when stop is called.
    mix(m, 3);
    m.stop(id);
    std::vector<AudioMixer::Completion> done;
    m.takeCompleted(done);
    EXPECT_TRUE(done.empty()) << "a completion not yet taken goes with the stop";
    EXPECT_EQ(mix(m, 1)[0], 0);
}

TEST(AudioMixer, NoFreeChannelGivesZero) {
    // Two channels at most. The place is free again after the mix that ends a sound, even though
    // nobody has taken the completions.
    AudioMixer m(1000, 2);
    EXPECT_NE(m.start(ramp(5), 0, 0, {}), 0u);
    EXPECT_NE(m.start(ramp(5), 0, 0, {}), 0u);
    EXPECT_EQ(m.start(ramp(5), 0, 0, {}), 0u);
    mix(m, 5);
    EXPECT_NE(m.start(ramp(5), 0, 0, {}), 0u) << "ended channels free their place";
}

TEST(AudioMixer, DataAtAnotherRateIsStepped) {
    AudioMixer m(1000);
    uint64_t id = m.start(ramp(4, 500), 0, 0, {});
    auto out = mix(m, 4);
    // At half the output rate each sample fills two frames, giving 1, 1, 2, 2. The position stays
    // in milliseconds of playing time, not in samples.
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2], 1);
    EXPECT_EQ(out[4], 2);
    EXPECT_DOUBLE_EQ(m.position(id), 4.0);
}

// A sound made as it plays sounds as the same sound held whole: the same
// frames, positions and completions, from any start, through its repeats
// (back to the start position, which may lie inside a block), with passes
// shorter than a block or than the ring, and at another rate.
TEST(AudioMixer, SoundMadeAsItPlaysPlaysAsTheSoundHeldWhole) {
    struct Case {
        int length;
        size_t block;
        double startMs;
        int repeats, rate;
    };
    // Start 6 with blocks of 4 lies inside block 1, start 10 of 10 completes at once, and length 9
    // fits inside a single block of 16. With 9999 repeats the 90 mixed frames never reach the end,
    // so neither mixer may report one.
    const Case cases[] = {
        {10, 4, 0, 0, 1000},  {10, 4, 0, 9999, 1000}, {10, 4, 6, 2, 1000},  {10, 4, 9, 3, 1000},
        {40, 4, 30, 5, 1000}, {10, 4, 0, 1, 500},     {10, 4, 10, 5, 1000}, {9, 16, 2, 2, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + " block " + std::to_string(c.block) + " from " +
                     std::to_string(c.startMs) + " repeats " + std::to_string(c.repeats));
        // With onCall, blocks are made by start and fillAhead on this thread, which keeps the
        // comparison free of timing.
        AudioMixer held(1000), made(1000, 32, AudioMixer::Fill::onCall);
        const uint64_t a = held.start(ramp(c.length, c.rate), c.startMs, c.repeats, {});
        const uint64_t b = made.start(streamed(std::make_shared<RampBlocks>(c.length, c.block), c.rate),
                                      c.startMs, c.repeats, {});
        ASSERT_EQ(a, b);
        std::vector<AudioMixer::Completion> heldDone, madeDone;
        for (int round = 0; round < 30; ++round) {
            // Must come before the mix, or a block not yet made would sound as silence and differ
            // from the held sound.
            made.fillAhead();
            ASSERT_EQ(mix(held, 3), mix(made, 3)) << "round " << round;
            EXPECT_DOUBLE_EQ(held.position(a), made.position(b));
            held.takeCompleted(heldDone);
            made.takeCompleted(madeDone);
            ASSERT_EQ(heldDone.size(), madeDone.size());
        }
        for (size_t i = 0; i < heldDone.size(); ++i)
            EXPECT_DOUBLE_EQ(heldDone[i].positionMs, madeDone[i].positionMs);
    }
}

// The audio thread only reads what was made ahead: a block not yet made
// plays as silence while the position moves on, and what is made ahead is
// at most the ring's blocks.
TEST(AudioMixer, MissingBlockIsSilentAndTheMixNeverMakesOne) {
    AudioMixer m(1000, 32, AudioMixer::Fill::onCall);
    auto blocks = std::make_shared<RampBlocks>(40, 4);
    const uint64_t id = m.start(streamed(blocks), 0, 0, {});
    EXPECT_EQ(blocks->made, 2) << "a channel starts with its first two blocks";
    // Two blocks of 4 cover the first 8 frames; the other 4 fall in block 2, which has not been
    // made.
    auto out = mix(m, 12);
    std::vector<int16_t> left;
    for (int f = 0; f < 12; ++f)
        left.push_back(out[2 * f]);
    EXPECT_EQ(left, (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}));
    EXPECT_EQ(blocks->made, 2);
    EXPECT_DOUBLE_EQ(m.position(id), 12.0);

    m.fillAhead();
    EXPECT_EQ(blocks->made, 2 + int(AudioMixer::RING)) << "the block playing and those after it";
    // Playback has moved on 12 frames, so it picks up at the first sample of block 3, whose value
    // is 13; the missed block is not played late.
    EXPECT_EQ(mix(m, 1)[0], 13);
    std::vector<AudioMixer::Completion> done;
    // 27 frames remain, which seven mixes of 4 cover; the limit of 20 keeps a lost completion from
    // looping forever.
    for (int i = 0; i < 20 && done.empty(); ++i) {
        m.fillAhead();
        mix(m, 4);
        m.takeCompleted(done);
    }
    ASSERT_EQ(done.size(), 1u);
    EXPECT_DOUBLE_EQ(done[0].positionMs, 40.0);
}

TEST(AudioMixer, ItsOwnThreadMakesTheBlocksAhead) {
    auto blocks = std::make_shared<RampBlocks>(64, 4);
    auto waitMade = [&](int n) {
        // Polls for at least five seconds before giving up, so a stalled thread fails the test
        // instead of hanging it.
        for (int i = 0; i < 5000 && blocks->made < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return blocks->made >= n;
    };
    AudioMixer m(1000);
    m.start(streamed(blocks), 0, 0, {});
    for (int block = 0; block < 16; ++block) {
        // Waits for the full ring before each mix, since a late block would play as silence. The
        // count is capped at 16 because 64 samples in blocks of 4 give no more.
        ASSERT_TRUE(waitMade(std::min(16, block + int(AudioMixer::RING)))) << "block " << block;
        auto out = mix(m, 4);
        // Block 3, for example, has to begin with 4 * 3 + 0 + 1 = 13.
        for (int f = 0; f < 4; ++f)
            EXPECT_EQ(out[2 * f], 4 * block + f + 1) << "block " << block;
    }
}
