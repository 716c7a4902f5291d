/*
 * Checks the path from a clip through its channel to the sound output, and the way completions
 * come back. Most tests use a recorder as the backend: advance moves its time and queues
 * completions, and Audio::pump then delivers them to the channel listeners. The device tests open
 * real output through SDL drivers chosen by environment variable, and the last test ties the
 * recorder to a fake clock.
 */
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/AudioRecorder.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace platform;

namespace {

// At 1000 samples per second the sample count is also the length in milliseconds.
std::shared_ptr<AudioClip> clip(const std::string& name, int samples = 1000) {
    auto d = std::make_shared<AudioData>();
    d->name = name;
    d->rate = 1000;
    d->samples.assign(samples, 100);
    return std::make_shared<AudioClip>(d);
}

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class DriverEnv {
public:
    // Has to exist before openDevice is called, because SDL reads the variable when it sets up
    // audio.
    explicit DriverEnv(const char* value) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        _had = old != nullptr;
        // Copied into a string, since the setenv below may invalidate the pointer from getenv.
        if (old) _old = old;
        setenv("SDL_AUDIODRIVER", value, 1);
    }
    ~DriverEnv() {
        // Closes the output before the old value returns, so a device opened under the test's
        // driver does not outlive it.
        Audio::close();
        // A variable that was absent is removed again; setting it to an empty string would not be
        // the same state.
        if (_had)
            setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    bool _had;
    std::string _old;
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = std::make_shared<AudioRecorder>();
        Audio::setBackend(recorder);
    }
    std::shared_ptr<AudioRecorder> recorder;
};

} // namespace

TEST_F(AudioTest, PlayIsRecordedWithItsStartRepeatsAndTransform) {
    auto c = clip("tune", 2000);
    EXPECT_DOUBLE_EQ(c->length(), 2000.0);
    auto ch = c->play(0, 9999, {0.5, -0.5});
    ASSERT_TRUE(ch);
    ASSERT_EQ(recorder->log().size(), 1u);
    const auto& r = recorder->log()[0];
    EXPECT_EQ(r.kind, AudioRecorder::Kind::START);
    EXPECT_EQ(r.sound, "tune");
    EXPECT_EQ(r.repeats, 9999);
    EXPECT_EQ(r.transform, (AudioTransform{0.5, -0.5}));
    ch->setTransform({0.25, 1});
    // Seen from the recorder, this shows that the change reached the backend and was not just kept
    // in the channel.
    EXPECT_EQ(recorder->playing().at(0).transform, (AudioTransform{0.25, 1}));
    EXPECT_EQ(ch->transform(), (AudioTransform{0.25, 1}));
}

TEST_F(AudioTest, CompletionArrivesOnlyWhenPumped) {
    auto ch = clip("hit")->play();
    int calls = 0;
    ch->setOnComplete([&] { ++calls; });
    recorder->advance(999);
    Audio::pump();
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(ch->position(), 999.0);
    // Runs to 1004 ms, 4 past the end; the final position is still the clip's 1000 ms.
    recorder->advance(5);
    EXPECT_EQ(calls, 0) << "the backend only queues";
    EXPECT_TRUE(ch->playing());
    Audio::pump();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ch->playing());
    EXPECT_DOUBLE_EQ(ch->position(), 1000.0);
    Audio::pump();
    EXPECT_EQ(calls, 1);
}

TEST_F(AudioTest, LoopPausedAtTwoAndAHalfLengthsResumesHalfWayThenLoopsAgain) {
    auto c = clip("theme", 1000);
    auto ch = c->play(0, 9999);
    recorder->advance(2500);
    double pos = ch->position();
    EXPECT_DOUBLE_EQ(pos, 2500.0);
    ch->stop();
    EXPECT_DOUBLE_EQ(ch->position(), 2500.0) << "a stopped channel keeps its position";
    // 2500 - 1000 - 1000 = 500, the place within the clip.
    while (pos >= c->length())
        pos -= c->length();

    auto rest = c->play(pos, 0);
    bool ended = false;
    // The listener starts a new sound from inside pump, so pump has to cope with a channel being
    // added while it delivers.
    rest->setOnComplete([&] {
        ended = true;
        c->play(0, 9999);
    });
    recorder->advance(499);
    Audio::pump();
    EXPECT_FALSE(ended);
    recorder->advance(1);
    Audio::pump();
    EXPECT_TRUE(ended);
    auto now = recorder->playing();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_DOUBLE_EQ(now[0].startMs, 0.0);
    EXPECT_EQ(now[0].repeats, 9999);
    // The third record is the remainder, after the first start and its stop.
    EXPECT_EQ(recorder->log()[2].startMs, 500.0);
}

TEST_F(AudioTest, StopSilencesWithoutCompletion) {
    auto ch = clip("door")->play();
    int calls = 0;
    ch->setOnComplete([&] { ++calls; });
    // The sound reaches its end here and its completion is queued, so the stop that follows comes
    // between the end and its delivery.
    recorder->advance(1000);
    ch->stop();
    Audio::pump();
    EXPECT_EQ(calls, 0) << "a completion queued before the stop is not delivered";
    EXPECT_FALSE(ch->playing());
    ch->stop();
    EXPECT_EQ(recorder->log().back().kind, AudioRecorder::Kind::COMPLETE) << "a second stop asks nothing";
}

TEST_F(AudioTest, DroppedHandleKeepsPlayingAndOverlappingPlaysAreSeparate) {
    auto c = clip("step");
    // The returned handles are dropped at once; Audio itself keeps both channels until their
    // completions are pumped.
    c->play();
    c->play();
    EXPECT_EQ(recorder->playing().size(), 2u);
    EXPECT_EQ(Audio::channelCount(), 2u);
    recorder->advance(1000);
    Audio::pump();
    EXPECT_EQ(Audio::channelCount(), 0u);
}

TEST_F(AudioTest, CompletionListenerMayDropItsOwnChannel) {
    std::shared_ptr<AudioChannel> ch = clip("win")->play();
    // Releases the test's handle while the channel's own listener is running, so the channel must
    // be kept alive until the call returns.
    ch->setOnComplete([&] { ch.reset(); });
    recorder->advance(1000);
    Audio::pump();
    EXPECT_FALSE(ch);
}

TEST_F(AudioTest, NoFreeChannelOrNoOutputGivesNoChannel) {
    Audio::setBackend(std::make_shared<AudioRecorder>(0));
    EXPECT_FALSE(clip("a")->play());
    Audio::close();
    EXPECT_FALSE(clip("a")->play());
    Audio::pump();
    EXPECT_EQ(Audio::channelCount(), 0u);
}

TEST_F(AudioTest, ReplacingTheBackendEndsItsChannelsSilently) {
    auto ch = clip("a")->play();
    int calls = 0;
    ch->setOnComplete([&] { ++calls; });
    recorder->advance(300);
    Audio::setBackend(std::make_shared<AudioRecorder>());
    Audio::pump();
    EXPECT_FALSE(ch->playing());
    // The position reached on the old output is kept, though that output is no longer there to
    // ask.
    EXPECT_DOUBLE_EQ(ch->position(), 300.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(AudioTest, ReplacingTheBackendLetsGoOfTheListeners) {
    auto ch = clip("a")->play();
    std::weak_ptr<AudioChannel> weak = ch;
    // A listener that holds its own channel.
    ch->setOnComplete([ch] {});
    ch.reset();
    Audio::setBackend(std::make_shared<AudioRecorder>());
    EXPECT_TRUE(weak.expired());
}

TEST(AudioDevice, MissingDriverGivesNoOutputAndNoCrash) {
    DriverEnv env("no-such-driver");
    EXPECT_FALSE(Audio::openDevice());
    EXPECT_FALSE(clip("a")->play());
    Audio::pump();
}

TEST(AudioDevice, DummyDriverPlaysAndStops) {
    DriverEnv env("dummy");
    EXPECT_TRUE(Audio::openDevice());
    // 100 seconds of sound, long enough not to end on its own before the checks.
    auto ch = clip("a", 100000)->play();
    ASSERT_TRUE(ch);
    // The device moves on in its own time, so no exact position can be expected.
    EXPECT_GE(ch->position(), 0.0);
    ch->stop();
    EXPECT_FALSE(ch->playing());
}

namespace {
// Global because the clock source is a plain function pointer, which cannot carry state.
int64_t g_fakeNow = 0;
int64_t fakeNow() {
    return g_fakeNow;
}
} // namespace

TEST_F(AudioTest, RecorderFollowingTheClockMovesWithIt) {
    g_fakeNow = 1000;
    Clock::setSource(&fakeNow);
    recorder->followClock();
    auto ch = clip("step", 100)->play();
    bool done = false;
    ch->setOnComplete([&] { done = true; });
    g_fakeNow += 66;
    EXPECT_DOUBLE_EQ(ch->position(), 66.0);
    // 66 + 34 = 100 ms, exactly the clip's length, so the completion is ready for the pump.
    g_fakeNow += 34;
    Audio::pump();
    EXPECT_TRUE(done);
    g_fakeNow -= 50;
    // Adds no time of its own, so the clock set back by 50 ms is the one thing that could move the
    // recorder.
    recorder->advance(0);
    EXPECT_TRUE(recorder->playing().empty()) << "a clock set back moves nothing";
    // Takes the fake source out again so later tests do not run on it. The checks above do not
    // leave the test on failure, so this line is still reached.
    Clock::setSource(nullptr);
}
