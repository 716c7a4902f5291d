/*
 * Covers the sounds that MrlGraphics keeps: a reusable list filled by play(), a separate music
 * sound, and the master volume and mute that are multiplied into both. A recorder takes the place
 * of the sound output, and the fixture's play(ms) lets time pass so that clips can end. As the
 * timings show, blip lasts 300 ms, tune 1000 and theme 2000.
 */
#include "SoundFixture.h"
#include "mirel/MrlConsole.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlSound.h"

#include <memory>

using namespace mirel;
using namespace sound_test;

class MrlSoundRegistryTest : public SoundTest {};

TEST_F(MrlSoundRegistryTest, MasterValuesStartAtHalfVolumeUnmuted) {
    EXPECT_EQ(MrlGraphics::getVolume(), 0.5);
    EXPECT_FALSE(MrlGraphics::getMute());
    // Mute is a factor in the volume product: 1 leaves the sound as it is and 0 silences it.
    EXPECT_EQ(MrlGraphics::getMuteValue(), 1);
    EXPECT_TRUE(MrlGraphics::setMute(true));
    EXPECT_EQ(MrlGraphics::getMuteValue(), 0);
}

TEST_F(MrlSoundRegistryTest, MasterVolumeIsClampedAndReturnedAsPassed) {
    struct Case {
        double in, stored;
    } cases[] = {{1.2, 1}, {-0.1, 0}, {0.7, 0.7}};
    for (const auto& c : cases) {
        // The setter returns its argument and not the clamped value, so 1.2 comes back while 1 is
        // stored.
        EXPECT_EQ(MrlGraphics::setVolume(c.in), c.in);
        EXPECT_EQ(MrlGraphics::getVolume(), c.stored);
    }
}

TEST_F(MrlSoundRegistryTest, PlayReusesTheFirstInactiveSoundElseAppends) {
    auto a = MrlGraphics::play(blip);
    auto b = MrlGraphics::play(tune, 0.5);
    ASSERT_EQ(MrlGraphics::sounds.size(), 2u);
    EXPECT_NE(a, b);
    // Master volume 0.5 times the sound's own 0.5.
    EXPECT_DOUBLE_EQ(b->_transform.volume, 0.25);
    // 300 ms ends the blip, while the tune still has 700 ms to go, so just one slot becomes free.
    play(300);
    EXPECT_FALSE(a->active);
    auto c = MrlGraphics::play(theme, 1, true);
    EXPECT_EQ(c, a) << "the ended one-shot is reused";
    EXPECT_TRUE(c->_looped);
    EXPECT_EQ(MrlGraphics::sounds.size(), 2u);
    // Both listed sounds are active now, the first one because it loops, so the list has to grow.
    auto d = MrlGraphics::play(blip);
    EXPECT_EQ(MrlGraphics::sounds.size(), 3u);
    EXPECT_EQ(MrlGraphics::sounds.back(), d);
}

TEST_F(MrlSoundRegistryTest, MasterChangesReachOnlyActiveRegistrySounds) {
    auto listed = MrlGraphics::play(tune, 1, true);
    MrlGraphics::playMusic(theme);
    // Made directly and not through MrlGraphics::play(), so the registry has no record of it.
    auto outside = std::make_shared<MrlSound>();
    outside->loadEmbedded(tune, true)->play();
    MrlGraphics::setVolume(1);
    EXPECT_DOUBLE_EQ(listed->_transform.volume, 1);
    EXPECT_DOUBLE_EQ(MrlGraphics::music->_transform.volume, 1);
    EXPECT_DOUBLE_EQ(outside->_transform.volume, 0.5);
    MrlGraphics::setMute(true);
    EXPECT_EQ(listed->_transform.volume, 0);
    // The same result is checked at the output, since a new transform is of no use until it
    // reaches the channel.
    for (const auto& p : recorder->playing())
        EXPECT_EQ(p.transform.volume, p.channel == outside->_channel->id() ? 0.5 : 0);
}

TEST_F(MrlSoundRegistryTest, PlayMusicLoopsOneSurvivingSound) {
    MrlGraphics::playMusic(tune, 0.5);
    auto music = MrlGraphics::music;
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->survive);
    EXPECT_TRUE(music->_looped);
    EXPECT_EQ(starts().back().repeats, MrlSound::LOOP_REPEATS);
    EXPECT_DOUBLE_EQ(starts().back().transform.volume, 0.25);
    MrlGraphics::playMusic(theme);
    EXPECT_EQ(MrlGraphics::music, music) << "the one music sound is loaded again";
    // Loading the second piece has to silence the first, or both would play together.
    ASSERT_EQ(recorder->playing().size(), 1u);
    EXPECT_EQ(recorder->playing()[0].sound, "clip2000");
}

TEST_F(MrlSoundRegistryTest, ScreenSwitchDestroysAllButSurvivingSounds) {
    MrlGraphics::playMusic(theme);
    auto keep = MrlGraphics::play(tune, 1, true);
    keep->survive = true;
    auto lose = MrlGraphics::play(blip);
    // Without an argument sounds marked survive are spared. playMusic() sets that mark itself,
    // while a listed sound needs it set by hand. Lost sounds leave the list as well as falling
    // silent.
    MrlGraphics::destroySounds();
    EXPECT_TRUE(MrlGraphics::music);
    EXPECT_EQ(MrlGraphics::sounds, (std::vector<std::shared_ptr<MrlSound>>{keep}));
    EXPECT_FALSE(lose->playing);
    EXPECT_EQ(recorder->playing().size(), 2u);

    // Passing true takes the surviving sounds and the music too.
    MrlGraphics::destroySounds(true);
    EXPECT_FALSE(MrlGraphics::music);
    EXPECT_TRUE(MrlGraphics::sounds.empty());
    EXPECT_TRUE(recorder->playing().empty());
}

TEST_F(MrlSoundRegistryTest, UpdateStepsTheMusicAndActiveListedSounds) {
    MrlGraphics::elapsed = 0.5;
    MrlGraphics::playMusic(theme);
    auto fading = MrlGraphics::play(theme, 1, true);
    auto ended = MrlGraphics::play(blip);
    play(300);
    ASSERT_FALSE(ended->active);
    // The fade is set on the ended sound as well, so its unchanged factor below shows that the
    // registry skipped it. For the others, 0.5 s of a one-second fade leaves 0.5.
    for (const auto& s : {MrlGraphics::music, fading, ended})
        s->fadeOut(1);
    MrlGraphics::updateSounds();
    EXPECT_DOUBLE_EQ(MrlGraphics::music->_volumeAdjust, 0.5);
    EXPECT_DOUBLE_EQ(fading->_volumeAdjust, 0.5);
    EXPECT_DOUBLE_EQ(ended->_volumeAdjust, 1) << "an inactive sound takes no step";
}

TEST_F(MrlSoundRegistryTest, LogReachesTheConsoleOnceItExists) {
    // There is no console yet, so the text is dropped and not held back for later.
    MrlGraphics::log("before");
    auto console = std::make_shared<MrlConsole>(0, 0, 1);
    MrlGraphics::_console = console;
    MrlGraphics::log("after");
    // A null string is logged as a fixed error line instead of being read.
    MrlGraphics::log(static_cast<const char*>(nullptr));
    EXPECT_EQ(console->_lines, (std::deque<std::string>{"after", "ERROR: null object"}));
}
