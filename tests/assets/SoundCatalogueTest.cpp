#include "assets/sound/SoundCatalogue.h"
#include "assets/sound/Footstep1.h"
#include "assets/sound/MenuTheme.h"
#include "assets/sound/SoundStats.h"
#include "assets/sound/Synth.h"
#include "platform/Audio.h"
#include "platform/AudioRecorder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using dv::SoundCatalogue;

TEST(SoundCatalogue, HoldsEveryTrackAndEffectByQualifiedName) {
    const std::set<std::string> tracks = {"dv.MenuTheme", "dv.MainThemeOne", "dv.MainThemeTwo",
                                          "dv.BossTheme", "dv.WinTheme"};
    const std::set<std::string> effects = {"dv.EnemyHit",
                                           "dv.PlayerHit",
                                           "dv.EnemyMiss",
                                           "dv.PlayerMiss",
                                           "dv.ChestBusted",
                                           "dv.Footstep1",
                                           "dv.Footstep2",
                                           "dv.Footstep3",
                                           "dv.Footstep4",
                                           "dv.Footstep5",
                                           "dv.Footstep6",
                                           "dv.DoorOpen",
                                           "dv.Pickup",
                                           "dv.PotionEquipped",
                                           "dv.SpellEquipped",
                                           "dv.SpellCast",
                                           "dv.SpellCastNegative",
                                           "dv.LevelUp",
                                           "dv.Death",
                                           "dv.Lose",
                                           "dv.Win",
                                           "dv.FortressGate",
                                           "dv.MenuItemMouseOver",
                                           "dv.MenuItemClick",
                                           "dv.ItemEquipped",
                                           "dv.PotionQuaffed"};
    std::set<std::string> seenTracks, seenEffects;
    for (const auto& e : SoundCatalogue::all())
        (e.music ? seenTracks : seenEffects).insert(e.type->name());
    EXPECT_EQ(seenTracks, tracks);
    EXPECT_EQ(seenEffects, effects);
    for (const auto& name : tracks)
        EXPECT_EQ(SoundCatalogue::find(name)->name(), name);
    for (const auto& name : effects)
        EXPECT_EQ(SoundCatalogue::find(name)->name(), name);
}

TEST(SoundCatalogue, FootstepLookupTakesOnlyTheSixDigits) {
    for (int i = 1; i <= 6; ++i) {
        std::string name = "dv.Footstep" + std::to_string(i);
        const auto* type = SoundCatalogue::find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->make()->data()->name, name);
    }
    for (const char* bad : {"dv.Footstep0", "dv.Footstep7", "dv.Footstep", "Footstep1", "dv.footstep1", ""})
        EXPECT_EQ(SoundCatalogue::find(bad), nullptr) << bad;
    EXPECT_EQ(SoundCatalogue::find("dv.Footstep1"), &dv::Footstep1::soundClass());
}

TEST(SoundCatalogue, InstancesShareOneRenderingOfTheirClass) {
    auto a = dv::MenuTheme::soundClass().make();
    auto b = dv::MenuTheme::soundClass().make();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->data(), b->data());
    EXPECT_NE(dynamic_cast<dv::MenuTheme*>(a.get()), nullptr);
    EXPECT_EQ(a->data(), SoundCatalogue::data("dv.MenuTheme"));
    EXPECT_THROW(SoundCatalogue::data("dv.NoSuchSound"), std::runtime_error);
    SoundCatalogue::prepare();
    SoundCatalogue::prepare();
    EXPECT_EQ(SoundCatalogue::data("dv.BossTheme"), SoundCatalogue::data("dv.BossTheme"));
}

TEST(SoundCatalogue, EveryClassPlaysThroughTheAudioSystem) {
    auto recorder = std::make_shared<platform::AudioRecorder>();
    platform::Audio::setBackend(recorder);
    auto clip = dv::Footstep1::soundClass().make();
    auto channel = clip->play();
    ASSERT_TRUE(channel);
    EXPECT_EQ(recorder->playing().at(0).sound, "dv.Footstep1");
    EXPECT_DOUBLE_EQ(recorder->playing().at(0).lengthMs, clip->length());
    platform::Audio::close();
}

// The figures of every sound: a sound that clips, is silent, sits off centre,
// clicks where it starts, ends or loops, or has the wrong length fails here.
TEST(SoundCatalogue, EverySoundIsCleanAndOfAFittingLength) {
    for (const auto& e : SoundCatalogue::all()) {
        const std::string name = e.type->name();
        auto data = SoundCatalogue::data(name);
        auto s = dv::SoundStats::of(*data);
        SCOPED_TRACE(name);
        EXPECT_EQ(data->rate, SoundCatalogue::RATE);
        EXPECT_LT(s.peak, 0.95) << "too close to full scale";
        EXPECT_GT(s.peak, 0.1) << "barely audible";
        EXPECT_GT(s.rms, 0.02);
        EXPECT_LT(std::abs(s.dc), 0.002);
        if (e.music) {
            EXPECT_GE(s.lengthMs, 15000);
            EXPECT_LE(s.lengthMs, 40000);
            auto score = dv::Score::parse(e.score);
            EXPECT_EQ(data->samples.size(),
                      size_t(score.loopSteps) * dv::Synth::stepSamples(score, data->rate));
            EXPECT_LE(s.seamJump, s.seamLocalStep + 1e-4) << "the seam jumps more than its neighbourhood";
        } else {
            EXPECT_GE(s.lengthMs, 20);
            EXPECT_LE(s.lengthMs, 4000);
            EXPECT_LT(std::abs(s.first), 0.01) << "starts with a click";
            EXPECT_LT(std::abs(s.last), 0.01) << "ends with a click";
        }
    }
}

TEST(SoundCatalogue, EffectsThatShareAMomentSoundDifferent) {
    // Same length and same samples would make two classes one sound.
    const auto& all = SoundCatalogue::all();
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(SoundCatalogue::data(all[i].type->name())->samples,
                      SoundCatalogue::data(all[j].type->name())->samples)
                << all[i].type->name() << " and " << all[j].type->name();
}
