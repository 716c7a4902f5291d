/*
 * Checks how long the effects manager holds on to sounds it has started: until they complete, or
 * until the next play if their output was replaced. Time moves through the fixture's play(ms),
 * whose host step delivers the completions that release them.
 */
#include "mirel/SoundEffectsManager.h"
#include "SoundFixture.h"

using namespace mirel;
using namespace sound_test;

class SoundEffectsManagerTest : public SoundTest {};

TEST_F(SoundEffectsManagerTest, AnEffectStaysAliveUntilItEndsThenIsReleased) {
    SoundEffectsManager::play(blip);
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(starts()[0].repeats, 0);
    EXPECT_DOUBLE_EQ(starts()[0].transform.volume, 0.5);
    EXPECT_EQ(SoundEffectsManager::soundingCount(), 1u);
    // Nine frames of 33 ms make 297 ms, just short of the effect's 300; the 3 ms after them end it
    // exactly.
    for (int i = 0; i < 9; ++i)
        play(33);
    EXPECT_EQ(SoundEffectsManager::soundingCount(), 1u);
    EXPECT_EQ(recorder->playing().size(), 1u);
    play(3);
    EXPECT_EQ(SoundEffectsManager::soundingCount(), 0u);
    EXPECT_EQ(platform::Audio::channelCount(), 0u);
}

TEST_F(SoundEffectsManagerTest, PlaysOfOneFrameOverlap) {
    SoundEffectsManager::play(blip);
    SoundEffectsManager::play(blip);
    SoundEffectsManager::play(tune);
    EXPECT_EQ(recorder->playing().size(), 3u);
    play(300);
    // Both 300 ms effects have ended, while the 1000 ms tune has 700 ms left.
    EXPECT_EQ(recorder->playing().size(), 1u);
    EXPECT_EQ(SoundEffectsManager::soundingCount(), 1u);
}

TEST_F(SoundEffectsManagerTest, SwitchedOffStartsNothingAndLetsPlayingEffectsEnd) {
    SoundEffectsManager::play(tune);
    SoundEffectsManager::enabled = false;
    SoundEffectsManager::play(blip);
    EXPECT_EQ(starts().size(), 1u);
    play(500);
    EXPECT_EQ(recorder->playing().size(), 1u);
    play(500);
    EXPECT_TRUE(recorder->playing().empty());
    EXPECT_EQ(count(platform::AudioRecorder::Kind::STOP), 0u) << "it played to its end";
}

TEST_F(SoundEffectsManagerTest, NoChannelKeepsNothing) {
    recorder = std::make_shared<platform::AudioRecorder>(0);
    platform::Audio::setBackend(recorder);
    SoundEffectsManager::play(blip);
    EXPECT_EQ(SoundEffectsManager::soundingCount(), 0u);
}

TEST_F(SoundEffectsManagerTest, EffectsCutOffByANewOutputAreReleasedAtTheNextPlay) {
    SoundEffectsManager::play(tune);
    recorder = std::make_shared<platform::AudioRecorder>();
    platform::Audio::setBackend(recorder);
    SoundEffectsManager::play(blip);
    // The tune's channel ended without a completion, so its entry is cleared by this play and the
    // new effect alone is counted.
    EXPECT_EQ(SoundEffectsManager::soundingCount(), 1u);
}
