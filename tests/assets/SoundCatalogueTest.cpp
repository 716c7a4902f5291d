#include "assets/sound/SoundCatalogue.h"
#include "assets/sound/Footstep1.h"
#include "assets/sound/MenuTheme.h"
#include "assets/sound/SoundStats.h"
#include "assets/sound/Synth.h"
#include "platform/Audio.h"
#include "platform/AudioMixer.h"
#include "platform/AudioRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

using dv::SoundCatalogue;

namespace {

// What nothing in the game plays is held to no figure but being clean.
bool played(const SoundCatalogue::Entry& e) {
    static const std::set<std::string> unplayed = {"dv.WinTheme", "dv.ItemEquipped", "dv.PotionQuaffed"};
    return !unplayed.count(e.type->name());
}

double decibels(double rms) {
    return 20 * std::log10(rms);
}

// A sound's samples whole: an effect's as the catalogue holds them, a
// track's (which the catalogue makes as they play) rendered whole.
std::shared_ptr<const platform::AudioData> whole(const SoundCatalogue::Entry& e) {
    const std::string name = e.type->name();
    return e.music ? SoundCatalogue::render(name, e.score) : SoundCatalogue::data(name);
}

// The first block of a sound made as it plays.
std::vector<int16_t> firstBlock(const platform::AudioData& data) {
    std::vector<int16_t> out(data.blocks->blockSize());
    data.blocks->render(0, out.data());
    return out;
}

} // namespace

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
        auto data = whole(e);
        auto s = dv::SoundStats::of(*data);
        SCOPED_TRACE(name);
        EXPECT_EQ(data->rate, SoundCatalogue::RATE);
        EXPECT_LT(s.peak, 0.95) << "too close to full scale";
        EXPECT_GT(s.peak, 0.1) << "barely audible";
        EXPECT_GT(s.rms, 0.02);
        EXPECT_LT(std::abs(s.dc), 0.002);
        if (e.music) {
            // Long enough not to tire in play; the victory theme is never played.
            EXPECT_GE(s.lengthMs, played(e) ? 60000 : 15000);
            EXPECT_LE(s.lengthMs, 120000);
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
    std::vector<std::shared_ptr<const platform::AudioData>> data;
    for (const auto& e : all)
        data.push_back(whole(e));
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(data[i]->samples, data[j]->samples)
                << all[i].type->name() << " and " << all[j].type->name();
}

// A phone speaker plays little below 300 Hz or above 8 kHz, and an effect is
// heard over the music only when it is no quieter than the music.
TEST(SoundCatalogue, PlayedEffectsCarryOnASmallSpeakerAtOneLevelAboveTheMusic) {
    std::vector<std::pair<std::string, double>> effects;
    double loudestTrack = -1e9;
    for (const auto& e : SoundCatalogue::all()) {
        if (!played(e)) continue;
        auto s = dv::SoundStats::of(*whole(e));
        if (e.music) {
            loudestTrack = std::max(loudestTrack, decibels(s.rms));
            continue;
        }
        EXPECT_GE(s.speakerShare, 0.5) << e.type->name();
        effects.push_back({e.type->name(), decibels(s.rms)});
    }
    std::vector<double> levels;
    for (const auto& [name, db] : effects)
        levels.push_back(db);
    std::sort(levels.begin(), levels.end());
    const size_t n = levels.size();
    const double median = n % 2 ? levels[n / 2] : (levels[n / 2 - 1] + levels[n / 2]) / 2;
    for (const auto& [name, db] : effects) {
        EXPECT_NEAR(db, median, 6) << name;
        EXPECT_GE(db, loudestTrack) << name << " is quieter than the music";
    }
}

TEST(SoundCatalogue, TheTwoMissesAreToldApart) {
    // The hero's swing is a quick bright whoosh, a monster's a slower, duller
    // double sweep: their spectra's centres and their lengths differ.
    auto centre = [](const char* name) {
        auto data = SoundCatalogue::data(name);
        std::vector<float> x(data->samples.begin(), data->samples.end());
        auto power = dv::SoundStats::powerSpectrum(x);
        double sum = 0, weighted = 0;
        for (size_t k = 1; k < power.size(); ++k) {
            sum += power[k];
            weighted += power[k] * double(k);
        }
        return weighted / sum * SoundCatalogue::RATE / 2 / double(power.size() - 1);
    };
    const double hero = centre("dv.EnemyMiss"), monster = centre("dv.PlayerMiss");
    EXPECT_GT(hero, 1.5 * monster) << hero << " Hz against " << monster << " Hz";
    EXPECT_GT(SoundCatalogue::data("dv.PlayerMiss")->lengthMs(),
              1.5 * SoundCatalogue::data("dv.EnemyMiss")->lengthMs());
}

TEST(SoundCatalogue, TracksChangeAlongTheirLoop) {
    // Sections: somewhere the track is at least 3 dB quieter than elsewhere,
    // measured over four-second stretches.
    for (const auto& e : SoundCatalogue::all()) {
        if (!e.music || !played(e)) continue;
        auto data = whole(e);
        const size_t window = size_t(4 * data->rate);
        double loud = 0, quiet = std::numeric_limits<double>::infinity();
        for (size_t at = 0; at + window <= data->samples.size(); at += window / 2) {
            double squares = 0;
            for (size_t i = at; i < at + window; ++i)
                squares += double(data->samples[i]) * data->samples[i];
            loud = std::max(loud, squares);
            quiet = std::min(quiet, squares);
        }
        EXPECT_GE(10 * std::log10(loud / quiet), 3) << e.type->name();
    }
}

TEST(SoundCatalogue, HoldsOnlyTheTracksThatPlayOrComeNext) {
    auto waitHeld = [](const char* name) {
        for (int i = 0; i < 2000 && !SoundCatalogue::held(name); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return SoundCatalogue::held(name);
    };
    // The first floor: its track, the menu's and the next floor's are held.
    auto one = SoundCatalogue::data("dv.MainThemeOne");
    const auto firstRender = firstBlock(*one);
    EXPECT_TRUE(SoundCatalogue::held("dv.MainThemeOne"));
    EXPECT_TRUE(waitHeld("dv.MenuTheme"));
    EXPECT_TRUE(waitHeld("dv.MainThemeTwo")) << "the next floor's track renders ahead";
    EXPECT_FALSE(SoundCatalogue::held("dv.BossTheme"));
    // The menu comes and goes without moving the floors on.
    EXPECT_TRUE(SoundCatalogue::data("dv.MenuTheme"));
    EXPECT_TRUE(SoundCatalogue::held("dv.MainThemeOne"));

    // The next floor's track starts: the first floor's lives on only while
    // it still plays.
    std::weak_ptr<const platform::AudioData> oneLeft = one;
    auto two = SoundCatalogue::data("dv.MainThemeTwo");
    EXPECT_FALSE(SoundCatalogue::held("dv.MainThemeOne"));
    EXPECT_FALSE(oneLeft.expired());
    one.reset();
    EXPECT_TRUE(oneLeft.expired());
    EXPECT_TRUE(waitHeld("dv.BossTheme"));

    // A new game renders the first floor's track again, the same as before,
    // and lets the floor after next go. Effects and the unplayed track stay
    // apart from the choice.
    std::vector<std::thread> players;
    std::vector<std::shared_ptr<const platform::AudioData>> got(4);
    for (auto& g : got)
        players.emplace_back([&g] { g = SoundCatalogue::data("dv.MainThemeOne"); });
    for (auto& p : players)
        p.join();
    for (const auto& g : got)
        EXPECT_EQ(g, got[0]) << "one render, shared by every caller";
    EXPECT_EQ(firstBlock(*got[0]), firstRender);
    EXPECT_FALSE(SoundCatalogue::held("dv.BossTheme"));
    EXPECT_TRUE(SoundCatalogue::held("dv.MenuTheme"));
    // The last floor: a new game's first track comes next.
    auto boss = SoundCatalogue::data("dv.BossTheme");
    EXPECT_FALSE(SoundCatalogue::held("dv.MainThemeTwo"));
    EXPECT_TRUE(SoundCatalogue::held("dv.MainThemeOne"));
    SoundCatalogue::data("dv.Footstep2");
    EXPECT_TRUE(SoundCatalogue::held("dv.Footstep2"));
    auto win = SoundCatalogue::data("dv.WinTheme");
    EXPECT_FALSE(SoundCatalogue::held("dv.WinTheme"));
    EXPECT_TRUE(SoundCatalogue::held("dv.MainThemeOne"));

    // The menu does not bring the first floor's track; a new game on its way
    // does, until the next track is asked for.
    SoundCatalogue::data("dv.MainThemeTwo");
    SoundCatalogue::data("dv.MenuTheme");
    EXPECT_FALSE(SoundCatalogue::held("dv.MainThemeOne"));
    SoundCatalogue::prepareGame();
    EXPECT_TRUE(waitHeld("dv.MainThemeOne"));
    EXPECT_EQ(firstBlock(*SoundCatalogue::data("dv.MainThemeOne")), firstRender);
}

// A loop is made a few thousand samples at a time; what it sums must not
// depend on where those blocks fall. This loop has chords and filtered notes
// across block ends, noise voices whose delay wraps round, and a pad that
// rings on past the end onto the start. The figure is that of the same
// samples made whole in one buffer, as the synthesiser made them before.
TEST(SoundCatalogue, ALoopMadeInBlocksIsTheLoopMadeWhole) {
    const char* score = "tempo 150\nloop 32\ngain 0.8\n"
                        "voice pad triangle vol 0.2 a 0.3 d 0.2 s 0.7 r 0.8\n"
                        "voice lead square duty 0.25 vol 0.15 a 0.01 r 0.3 vib 0.3 6 vibdelay 0.1 lp 3000\n"
                        "voice hat noise vol 0.05 a 0.001 d 0.05 s 0 r 0.02 hp 3000 delay 5\n"
                        "voice bell metal vol 0.04 a 0.001 d 0.3 s 0.2 r 0.4 delay 3\n"
                        "pad: C4+E4+G4:12 A3+C4+E4:8 F3+A3+C4:12\n"
                        "lead: .:2 E5:11 G5:6 C6:9 B5:4\n"
                        "hat: [C6 .]16\n"
                        "bell: C5:4 .:10 G5:6 .:8 E5:4\n";
    const auto data = SoundCatalogue::render("edge", score);
    ASSERT_EQ(data->samples.size(), 70560u);
    uint64_t hash = 14695981039346656037ull;
    for (int16_t v : data->samples)
        hash = (hash ^ uint16_t(v)) * 1099511628211ull;
    EXPECT_EQ(hash, 12372877644490928798ull);

    // Made as it plays, a block at a time and last block first, it is the
    // same loop.
    const auto streamed = SoundCatalogue::stream("edge", score);
    ASSERT_TRUE(streamed->blocks);
    EXPECT_TRUE(streamed->samples.empty());
    ASSERT_EQ(streamed->length(), data->samples.size());
    const size_t size = streamed->blocks->blockSize();
    ASSERT_LT(size, data->samples.size()) << "the loop spans several blocks";
    std::vector<int16_t> block(size);
    for (size_t k = (data->samples.size() - 1) / size + 1; k-- > 0;) {
        streamed->blocks->render(k, block.data());
        const size_t n = std::min(size, data->samples.size() - k * size);
        EXPECT_TRUE(
            std::equal(block.begin(), block.begin() + long(n), data->samples.begin() + long(k * size)))
            << "block " << k;
    }
}

// What the program plays of each track, a block at a time through the
// mixer, is its whole render: the whole length and on across the loop point
// into the second pass.
TEST(SoundCatalogue, TracksPlayedAsTheyAreMadeAreTheirWholeRender) {
    for (const auto& e : SoundCatalogue::all()) {
        if (!e.music) continue;
        SCOPED_TRACE(e.type->name());
        const auto expected = whole(e)->samples;
        const auto data = SoundCatalogue::data(e.type->name());
        ASSERT_TRUE(data->blocks);
        EXPECT_TRUE(data->samples.empty()) << "a track is never held whole";
        platform::AudioMixer mixer(SoundCatalogue::RATE, 32, platform::AudioMixer::Fill::onCall);
        const uint64_t channel = mixer.start(data, 0, 1, {});
        // Left and right are the samples themselves at full volume, centred.
        const size_t total = expected.size() + size_t(SoundCatalogue::RATE);
        std::vector<int16_t> out(2 * 512);
        size_t at = 0, mixed = 0, wrong = 0, firstWrong = 0;
        while (at < total) {
            mixer.fillAhead();
            mixer.mix(out.data(), 512);
            mixed += 512;
            for (size_t f = 0; f < 512 && at < total; ++f, ++at) {
                if (out[2 * f] == expected[at % expected.size()] && out[2 * f + 1] == out[2 * f]) continue;
                if (wrong++ == 0) firstWrong = at;
            }
        }
        EXPECT_EQ(wrong, 0u) << "first at sample " << firstWrong << " of " << expected.size();
        EXPECT_NEAR(mixer.position(channel), double(mixed) * 1000 / SoundCatalogue::RATE, 1e-6);
    }
}
