/*
 * Takes a single MrlSound through loading, playing, pausing, stopping, fading and ending. A
 * recorder stands in for the output: it logs each start and stop, and completes clips as the tests
 * move its clock. The sound's state rests on active, playing and _position, where _position is the
 * place to resume from and a negative value blocks play(). The volume sent to the channel is mute
 * value x master volume x own volume x _volumeAdjust. A completion either ends a one-shot or,
 * after a resumed remainder, starts the loop again.
 */
#include "mirel/MrlSound.h"
#include "SoundFixture.h"
#include "mirel/MrlGraphics.h"

#include <memory>

using namespace mirel;
using namespace sound_test;
using Kind = platform::AudioRecorder::Kind;

class MrlSoundTest : public SoundTest {};

TEST_F(MrlSoundTest, LoadingMakesAnActiveSilentSoundAtHalfVolume) {
    auto s = std::make_shared<MrlSound>();
    EXPECT_FALSE(s->active);
    EXPECT_FALSE(s->visible);
    // The loader returns the sound itself, which is what allows calls such as
    // loadEmbedded(tune)->play().
    EXPECT_EQ(s->loadEmbedded(tune), s);
    EXPECT_TRUE(s->active);
    EXPECT_FALSE(s->visible);
    EXPECT_FALSE(s->playing);
    EXPECT_DOUBLE_EQ(s->_transform.volume, 0.5) << "mute value 1 x master 0.5 x own 1";
    EXPECT_TRUE(recorder->log().empty());
}

TEST_F(MrlSoundTest, OneShotAndLoopStartAsAsked) {
    struct Case {
        bool looped;
        // Counts the passes after the first, so a one-shot has 0.
        int repeats;
    } cases[] = {{false, 0}, {true, MrlSound::LOOP_REPEATS}};
    for (const auto& c : cases) {
        // starts() reads from the log, so it is emptied to leave this case's starts alone.
        recorder->clearLog();
        auto s = std::make_shared<MrlSound>();
        s->loadEmbedded(tune, c.looped)->play();
        ASSERT_EQ(starts().size(), 1u) << c.looped;
        EXPECT_EQ(starts()[0].startMs, 0);
        EXPECT_EQ(starts()[0].repeats, c.repeats);
        EXPECT_EQ(starts()[0].transform, (platform::AudioTransform{0.5, 0}));
        EXPECT_TRUE(s->playing);
        s->play();
        EXPECT_EQ(starts().size(), 1u) << "a sound that plays goes on unchanged";
        s->stop();
    }
}

TEST_F(MrlSoundTest, LoopPausedAfterTwoAndAHalfLengthsResumesHalfWayThenLoopsFromTheStart) {
    auto s = std::make_shared<MrlSound>();
    s->loadEmbedded(tune, true)->play();
    play(2500);
    s->pause();
    // A looping channel's position goes on growing, so whole clip lengths are taken off: 2500 - 2
    // x 1000 = 500.
    EXPECT_DOUBLE_EQ(s->_position, 500);
    EXPECT_FALSE(s->playing);
    EXPECT_TRUE(s->active);
    EXPECT_TRUE(recorder->playing().empty());

    s->play();
    ASSERT_EQ(starts().size(), 2u);
    // A paused loop resumes in two starts: the rest of the clip once from 500 ms, then the full
    // loop from 0 when that completes.
    EXPECT_EQ(starts()[1].startMs, 500);
    EXPECT_EQ(starts()[1].repeats, 0) << "the remainder plays once";
    // The resume point is used up by play(), so a later start does not jump to it again.
    EXPECT_EQ(s->_position, 0);
    EXPECT_TRUE(s->playing);

    // 500 ms of the clip remain. 499 must not start the loop yet, and one more millisecond must.
    play(499);
    EXPECT_EQ(starts().size(), 2u);
    play(1);
    ASSERT_EQ(starts().size(), 3u);
    EXPECT_EQ(starts()[2].startMs, 0);
    EXPECT_EQ(starts()[2].repeats, MrlSound::LOOP_REPEATS);
    EXPECT_TRUE(s->playing);
    EXPECT_TRUE(s->active);
    // The remainder's channel is gone, so the loop does not play over it.
    ASSERT_EQ(recorder->playing().size(), 1u);
}

TEST_F(MrlSoundTest, LoopPausedDuringItsResumedRemainderResumesThere) {
    auto s = std::make_shared<MrlSound>();
    s->loadEmbedded(theme, true)->play();
    play(5000);
    s->pause();
    // 5000 - 2 x 2000 = 1000.
    EXPECT_DOUBLE_EQ(s->_position, 1000);
    s->play();
    play(600);
    s->pause();
    // The channel was started at 1000 and ran for 600 ms. The position includes the starting
    // offset, so a second pause during the remainder still finds the right place.
    EXPECT_DOUBLE_EQ(s->_position, 1600);
    s->play();
    EXPECT_EQ(starts().back().startMs, 1600);
    // 1600 + 400 reaches the clip's end at 2000, and the full loop takes over.
    play(400);
    EXPECT_EQ(starts().back().startMs, 0);
    EXPECT_EQ(starts().back().repeats, MrlSound::LOOP_REPEATS);
}

TEST_F(MrlSoundTest, LoopPausedOnAWholeLengthStartsAgainFromTheBeginning) {
    auto s = std::make_shared<MrlSound>();
    s->loadEmbedded(tune, true)->play();
    play(3000);
    s->pause();
    // 3000 is three whole lengths, which leaves 0. A position of 0 has no remainder to play, so
    // play() starts the normal loop straight away.
    EXPECT_EQ(s->_position, 0);
    s->play();
    EXPECT_EQ(starts().back().startMs, 0);
    EXPECT_EQ(starts().back().repeats, MrlSound::LOOP_REPEATS);
}

namespace {

// An output whose channels all claim to be 1234 ms in and never end.
class StuckBackend : public platform::AudioBackend {
public:
    // Ids begin at 1 because the counter is raised before it is returned, so 0 is never handed
    // out.
    uint64_t start(std::shared_ptr<const platform::AudioData>, double, int,
                   platform::AudioTransform) override {
        return ++_next;
    }
    void stop(uint64_t) override {}
    void setTransform(uint64_t, platform::AudioTransform) override {}
    double position(uint64_t) override { return 1234; }
    // Adds no completions, so a sound on this output goes on until it is stopped.
    void takeCompleted(std::vector<Completion>&) override {}

private:
    uint64_t _next = 0;
};

} // namespace

TEST_F(MrlSoundTest, PausingALoopWithoutLengthEnds) {
    platform::Audio::setBackend(std::make_shared<StuckBackend>());
    auto s = std::make_shared<MrlSound>();
    // Taking whole lengths off the position cannot work for a clip without length, so pause() must
    // leave it alone and still return.
    s->loadEmbedded(empty, true)->play();
    ASSERT_TRUE(s->playing);
    s->pause();
    EXPECT_DOUBLE_EQ(s->_position, 1234) << "kept as the channel gave it";
    s->play();
    EXPECT_TRUE(s->playing);
}

TEST_F(MrlSoundTest, OneShotEndsInactiveAndPlaysAgainFromTheStartStillInactive) {
    auto s = std::make_shared<MrlSound>();
    s->loadEmbedded(blip)->play();
    play(200);
    s->play();
    EXPECT_EQ(starts().size(), 1u) << "a one-shot that plays is not restarted";
    play(100);
    EXPECT_FALSE(s->active);
    EXPECT_FALSE(s->playing);
    // The channel is let go at the end, so nothing is left to adjust or stop.
    EXPECT_FALSE(s->_channel);

    s->play();
    ASSERT_EQ(starts().size(), 2u);
    EXPECT_EQ(starts()[1].startMs, 0);
    EXPECT_TRUE(s->playing);
    // Loading makes a sound active and play() does not, so an ended sound that is replayed sounds
    // while inactive. Code that needs to know whether it is heard has to look at playing.
    EXPECT_FALSE(s->active);

    s->destroy();
    EXPECT_TRUE(recorder->playing().empty()) << "destroying silences even an inactive sound that plays";
    EXPECT_EQ(platform::Audio::channelCount(), 0u);
}

TEST_F(MrlSoundTest, PausedOneShotResumesFromItsPosition) {
    auto s = std::make_shared<MrlSound>();
    s->loadEmbedded(tune)->play();
    play(400);
    s->pause();
    // A one-shot resumes with one start from 400 ms and ends after the other 600.
    EXPECT_DOUBLE_EQ(s->_position, 400);
    s->play();
    EXPECT_EQ(starts().back().startMs, 400);
    EXPECT_EQ(starts().back().repeats, 0);
    play(600);
    EXPECT_FALSE(s->active) << "the resumed one-shot completes as usual";
}

TEST_F(MrlSoundTest, PauseWhileSilentBlocksPlayUntilStoppedOrLoadedAgain) {
    for (bool reload : {false, true}) {
        recorder->clearLog();
        auto s = std::make_shared<MrlSound>();
        s->loadEmbedded(tune);
        s->pause();
        // A pause with nothing playing stores -1, which makes play() do nothing until stop() or a
        // new load sets the position back.
        EXPECT_EQ(s->_position, -1);
        s->play();
        EXPECT_TRUE(starts().empty());
        EXPECT_FALSE(s->playing);
        EXPECT_TRUE(s->active);
        if (reload)
            s->loadEmbedded(tune);
        else
            s->stop();
        EXPECT_TRUE(s->active) << "stopping a silent sound only rewinds it";
        s->play();
        EXPECT_EQ(starts().size(), 1u) << reload;
        s->stop();
    }
}

TEST_F(MrlSoundTest, StopOfAPausedSoundRewindsAndKeepsItActive) {
    auto s = std::make_shared<MrlSound>();
    s->loadEmbedded(tune, true)->play();
    play(300);
    s->pause();
    // The sound is paused, so stop() only rewinds it and leaves it active. The stop further down
    // meets a playing sound and makes it inactive.
    s->stop();
    EXPECT_EQ(s->_position, 0);
    EXPECT_TRUE(s->active);
    s->play();
    EXPECT_EQ(starts().back().startMs, 0);
    EXPECT_EQ(starts().back().repeats, MrlSound::LOOP_REPEATS);
    s->stop();
    EXPECT_FALSE(s->active);
    EXPECT_FALSE(s->playing);
    // One from pause() and one from the last stop(). The stop of the paused sound had no channel
    // to end.
    EXPECT_EQ(count(Kind::STOP), 2u);
}

TEST_F(MrlSoundTest, NoChannelLeavesTheSoundInactive) {
    // A recorder with room for 0 channels refuses each start, which play() has to treat as the end
    // of the sound.
    recorder = std::make_shared<platform::AudioRecorder>(0);
    platform::Audio::setBackend(recorder);
    for (bool looped : {false, true}) {
        auto s = std::make_shared<MrlSound>();
        s->loadEmbedded(tune, looped)->play();
        EXPECT_FALSE(s->active);
        EXPECT_FALSE(s->playing);
    }
    // With the output closed the result has to be the same as with no free channel.
    platform::Audio::close();
    auto s = std::make_shared<MrlSound>();
    s->loadEmbedded(tune)->play();
    EXPECT_FALSE(s->active) << "no sound output at all";
}

TEST_F(MrlSoundTest, OwnVolumeIsClampedAndReturnedAsPassed) {
    struct Case {
        // out is the clamped own volume times the master's 0.5, so 1.5 is stored as 1 and heard at
        // 0.5.
        double in, stored, out;
    } cases[] = {{1.5, 1, 0.5}, {-0.2, 0, 0}, {0.5, 0.5, 0.25}};
    for (const auto& c : cases) {
        auto s = std::make_shared<MrlSound>();
        s->loadEmbedded(tune)->play();
        EXPECT_EQ(s->setVolume(c.in), c.in);
        EXPECT_EQ(s->getVolume(), c.stored);
        EXPECT_DOUBLE_EQ(s->_transform.volume, c.out);
        EXPECT_DOUBLE_EQ(recorder->playing().back().transform.volume, c.out) << "handed to the channel";
        s->stop();
    }
}

TEST_F(MrlSoundTest, MasterMuteSilencesASoundLoadedWhileOn) {
    MrlGraphics::setMute(true);
    auto s = std::make_shared<MrlSound>();
    s->loadEmbedded(tune)->play();
    EXPECT_EQ(starts().at(0).transform.volume, 0);
    MrlGraphics::setMute(false);
    // Unmuting updates the sounds the registry holds, and this one was made by hand. Its volume
    // stays at 0 until updateTransform() works out the product again.
    EXPECT_EQ(s->_transform.volume, 0) << "a sound outside the registry keeps its volume";
    s->updateTransform();
    EXPECT_DOUBLE_EQ(s->_transform.volume, 0.5);
}

TEST_F(MrlSoundTest, DestroyingAPlayingSoundSilencesIt) {
    auto s = std::make_shared<MrlSound>();
    s->loadEmbedded(tune, true)->play();
    s->destroy();
    EXPECT_TRUE(recorder->playing().empty());
    EXPECT_FALSE(s->active);
    EXPECT_FALSE(s->playing);
}

TEST_F(MrlSoundTest, ACompletionAfterTheSoundIsGoneDoesNothing) {
    std::weak_ptr<MrlSound> gone;
    {
        auto s = std::make_shared<MrlSound>();
        s->loadEmbedded(blip)->play();
        gone = s;
    }
    EXPECT_TRUE(gone.expired()) << "the completion listener holds the sound weakly";
    // Dropping the sound does not stop its channel: the clip plays on to its end. Use destroy() or
    // stop() first where silence is wanted.
    EXPECT_EQ(recorder->playing().size(), 1u);
    // The completion arrives with no sound to receive it, and the channel must still be removed.
    play(300);
    EXPECT_EQ(platform::Audio::channelCount(), 0u);
}

TEST_F(MrlSoundTest, FadeOutStopsOrPausesAndFadeInRisesFromSilence) {
    // A one-second fade in steps of 0.25 s moves the factor by a quarter each time. Quarters are
    // exact in binary, so the values can be compared exactly.
    MrlGraphics::elapsed = 0.25;
    for (bool pauseInstead : {false, true}) {
        auto s = std::make_shared<MrlSound>();
        s->loadEmbedded(theme)->play();
        s->fadeOut(1, pauseInstead);
        std::vector<double> adjust;
        for (int i = 0; i < 4; ++i) {
            // The recorder's clock and the fade's elapsed time are separate, so both are moved by
            // 250 ms. Four steps reach 1000 ms, half of the clip, so it is the fade that ends the
            // sound and not a completion.
            recorder->advance(250);
            s->update();
            adjust.push_back(s->_volumeAdjust);
        }
        EXPECT_EQ(adjust, (std::vector<double>{0.75, 0.5, 0.25, 0})) << pauseInstead;
        EXPECT_FALSE(s->playing);
        EXPECT_EQ(s->active, pauseInstead);
        // Pausing keeps the place at 1000 ms, while stopping rewinds to 0.
        EXPECT_DOUBLE_EQ(s->_position, pauseInstead ? 1000 : 0);
        if (pauseInstead) {
            s->update();
            EXPECT_EQ(s->_volumeAdjust, 0) << "no step while paused";
        }
    }

    auto s = std::make_shared<MrlSound>();
    s->loadEmbedded(theme);
    // fadeIn() starts the sound by itself. With 0.5 s to fill, two steps of 0.25 s bring the
    // factor to 0.5 and then to 1.
    s->fadeIn(0.5);
    EXPECT_TRUE(s->playing);
    s->update();
    EXPECT_DOUBLE_EQ(s->_volumeAdjust, 0.5);
    s->update();
    EXPECT_DOUBLE_EQ(s->_volumeAdjust, 1);
    EXPECT_DOUBLE_EQ(recorder->playing().back().transform.volume, 0.5);
}

TEST_F(MrlSoundTest, ProximitySetsTheFactorAndAWholeNumberPan) {
    auto listener = std::make_shared<MrlObject>(100, 40);
    struct Case {
        // The factor falls in a straight line from 1 at the listener to 0 at the radius and stays
        // there: 50 pixels of 100 give 0.5. The pan matches the horizontal offset over the radius,
        // rounded down and kept within -1 and 1: x 50 gives -0.5 and so -1, x 150 gives 0.5 and so
        // 0, and x 350 gives 2 and so 1.
        double x, factor, pan;
    } cases[] = {
        {50, 0.5, -1}, // left of the listener
        {100, 1, 0},   // level with it
        {150, 0.5, 0}, // right, nearer than the radius
        {200, 0, 1},   // right, at the radius
        {350, 0, 1},   // far right
        {-100, 0, -1}, // far left
    };
    for (const auto& c : cases) {
        auto s = std::make_shared<MrlSound>();
        s->loadEmbedded(tune)->play();
        // The y of 40 equals the listener's, so the distance comes from x alone.
        EXPECT_EQ(s->proximity(c.x, 40, listener, 100), s);
        // The factor and pan are worked out in update(), so a listener that moves is followed from
        // step to step.
        s->update();
        EXPECT_DOUBLE_EQ(s->_volumeAdjust, c.factor) << c.x;
        EXPECT_EQ(s->_transform.pan, c.pan) << c.x;
        EXPECT_EQ(recorder->playing().back().transform.pan, c.pan) << c.x;
        s->stop();
    }
    auto quiet = std::make_shared<MrlSound>();
    quiet->loadEmbedded(tune)->proximity(50, 40, listener, 100, false)->update();
    EXPECT_EQ(quiet->_transform.pan, 0) << "the pan flag is off";
    EXPECT_DOUBLE_EQ(quiet->_volumeAdjust, 0.5);
    // This was the last reference. The sound does not keep its listener alive, and it returns to
    // the full factor of 1 when the listener is gone.
    listener.reset();
    quiet->update();
    EXPECT_EQ(quiet->_volumeAdjust, 1) << "a listener that is gone no longer counts";
}

TEST_F(MrlSoundTest, TagsFillOnlyTheNamesTheyCarry) {
    auto s = std::make_shared<MrlSound>();
    s->loadStream("https://example.invalid/song");
    // Loading a stream makes the sound active before anything is known to play. The failure shows
    // when play() finds nothing to start.
    EXPECT_TRUE(s->active);
    s->play();
    EXPECT_FALSE(s->active) << "a stream that cannot load produces no sound";
    s->gotID3({"Song", ""});
    // An empty field means the tag did not carry it, so the name set by the call before must stay.
    s->gotID3({"", "Artist"});
    EXPECT_EQ(s->name, "Song");
    EXPECT_EQ(s->artist, "Artist");
}
