/*
 * Checks that the music manager keeps one looping track through play, pause, resume, stop and
 * track changes. The tests drive the manager's static members and read the outcome from those
 * members and from the recorder, which logs starts and stops. Where time must pass they call the
 * fixture's play(ms), not to be confused with MusicManager::play(track): it advances the recorder,
 * then steps the host so that completions are delivered.
 */
#include "mirel/MusicManager.h"
#include "SoundFixture.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"

#include <memory>

using namespace mirel;
using namespace sound_test;

class MusicManagerTest : public SoundTest {};

TEST_F(MusicManagerTest, PlayLoopsTheTrackAtHalfVolume) {
    MusicManager::play(theme);
    ASSERT_TRUE(MusicManager::currentlyPlaying);
    EXPECT_EQ(MusicManager::currentlyPlayingName, "test.Theme");
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(starts()[0].startMs, 0);
    EXPECT_EQ(starts()[0].repeats, MrlSound::LOOP_REPEATS);
    EXPECT_DOUBLE_EQ(starts()[0].transform.volume, 0.5);
}

TEST_F(MusicManagerTest, TheCurrentTrackAgainChangesNothingPlayingOrPaused) {
    MusicManager::play(theme);
    // Holding the sound lets the test compare identity after the second play and read the kept
    // position once paused.
    auto sound = MusicManager::currentlyPlaying;
    play(700);
    MusicManager::play(theme);
    EXPECT_EQ(MusicManager::currentlyPlaying, sound) << "no second sound";
    EXPECT_EQ(starts().size(), 1u) << "not restarted";

    MusicManager::pause();
    MusicManager::play(theme);
    EXPECT_TRUE(recorder->playing().empty()) << "stays paused";
    EXPECT_DOUBLE_EQ(sound->_position, 700);
}

TEST_F(MusicManagerTest, AnotherTrackStopsAndDropsTheOldSound) {
    MusicManager::play(theme);
    // A weak pointer, so that the test itself does not keep the old sound alive and expiry shows
    // that the manager let go of it.
    std::weak_ptr<MrlSound> old = MusicManager::currentlyPlaying;
    MusicManager::play(tune);
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(MusicManager::currentlyPlayingName, "test.Tune");
    ASSERT_EQ(recorder->playing().size(), 1u);
    EXPECT_EQ(recorder->playing()[0].sound, "clip1000");
}

TEST_F(MusicManagerTest, ATrackChosenWhilePausedWaitsThenStartsFromTheBeginning) {
    MusicManager::play(theme);
    play(500);
    MusicManager::pause();
    MusicManager::play(tune);
    EXPECT_TRUE(recorder->playing().empty());
    EXPECT_TRUE(MusicManager::paused) << "the flag outlasts the track change";
    MusicManager::resume();
    EXPECT_EQ(starts().back().sound, "clip1000");
    // The 500 ms reached by the old track do not carry over to the new one.
    EXPECT_EQ(starts().back().startMs, 0);
    EXPECT_EQ(starts().back().repeats, MrlSound::LOOP_REPEATS);
}

TEST_F(MusicManagerTest, PauseKeepsThePositionAndResumeLoopsOnAfterTheRemainder) {
    MusicManager::play(theme);
    // The theme lasts 2000 ms, so 4500 ms is two full passes plus 500, the position from which
    // resume must start.
    play(4500);
    MusicManager::pause();
    MusicManager::pause();
    EXPECT_EQ(count(platform::AudioRecorder::Kind::STOP), 1u) << "a second pause changes nothing";
    MusicManager::resume();
    EXPECT_EQ(starts().back().startMs, 500);
    // No repeats here, because a repeat returns to the start position and would skip the first 500
    // ms on each pass. The endless loop starts from 0 once the remaining 1500 ms have completed.
    EXPECT_EQ(starts().back().repeats, 0);
    play(1500);
    EXPECT_EQ(starts().back().startMs, 0);
    EXPECT_EQ(starts().back().repeats, MrlSound::LOOP_REPEATS);
    MusicManager::resume();
    EXPECT_EQ(starts().size(), 3u) << "resume while not paused does nothing";
}

TEST_F(MusicManagerTest, StopWhilePausedLeavesTheTrackToPlayOnAfterResume) {
    MusicManager::play(theme);
    play(1200);
    MusicManager::pause();
    MusicManager::stop();
    EXPECT_TRUE(MusicManager::currentlyPlaying);
    EXPECT_EQ(MusicManager::currentlyPlayingName, "test.Theme");
    MusicManager::resume();
    // 1200 ms lies within the first pass, so it is used unreduced.
    EXPECT_EQ(starts().back().startMs, 1200);
}

TEST_F(MusicManagerTest, AfterStopThereIsNoTrackAndTheSameTrackStartsAnew) {
    MusicManager::play(theme);
    play(800);
    MusicManager::stop();
    EXPECT_FALSE(MusicManager::currentlyPlaying);
    EXPECT_EQ(MusicManager::currentlyPlayingName, "test.Theme") << "stop leaves the name";
    EXPECT_TRUE(recorder->playing().empty());

    MusicManager::pause();
    MusicManager::resume();
    EXPECT_FALSE(MusicManager::paused);
    EXPECT_EQ(starts().size(), 1u) << "only the flag moved";

    // The name still matches the theme, so a start here shows that the name alone does not make a
    // track current.
    MusicManager::play(theme);
    ASSERT_EQ(starts().size(), 2u);
    EXPECT_EQ(starts()[1].startMs, 0);
}

TEST_F(MusicManagerTest, ASilentTrackStillCountsAsCurrent) {
    // A recorder with no channels refuses the start. The member is replaced too, so the fixture's
    // helpers read the output in use.
    recorder = std::make_shared<platform::AudioRecorder>(0);
    platform::Audio::setBackend(recorder);
    MusicManager::play(theme);
    ASSERT_TRUE(MusicManager::currentlyPlaying);
    EXPECT_FALSE(MusicManager::currentlyPlaying->playing);
    auto sound = MusicManager::currentlyPlaying;
    MusicManager::play(theme);
    EXPECT_EQ(MusicManager::currentlyPlaying, sound);
}

TEST_F(MusicManagerTest, TheRegistryResumesMusicOnlyWhileTheSwitchIsOn) {
    MusicManager::play(theme);
    play(300);
    // Off comes first: it leaves the music paused, so the second round pauses a track already
    // paused and must still resume from 300 ms.
    for (bool on : {false, true}) {
        MrlState::musicOn = on;
        MrlGraphics::pauseSounds();
        EXPECT_TRUE(MusicManager::paused);
        MrlGraphics::playSounds();
        EXPECT_EQ(MusicManager::paused, !on) << on;
    }
    EXPECT_EQ(starts().back().startMs, 300) << "resumed from where it was paused";
}
