#include "assets/sound/Synth.h"
#include "assets/sound/SoundStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>

using dv::Score;
using dv::Synth;

namespace {

constexpr int RATE = 22050;

std::vector<float> render(const char* text) {
    return Synth::render(Score::parse(text), RATE);
}

int zeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

} // namespace

TEST(Synth, NotesSoundAtTheirPitch) {
    // tempo 60: a step is a quarter second; A4 is 440 Hz, A5 880 Hz.
    struct Case {
        const char* wave;
        const char* note;
        double hz;
    };
    const Case cases[] = {
        {"sine", "A4", 440}, {"triangle", "A5", 880}, {"square", "A3", 220}, {"saw", "E4", 329.63}};
    for (const auto& c : cases) {
        std::string text =
            std::string("tempo 60\nvoice v ") + c.wave + " vol 0.5 a 0 r 0\nv: " + c.note + ":8\n";
        auto s = render(text.c_str());
        ASSERT_GE(s.size(), size_t(RATE));
        // One second from the middle of the note: two crossings per period.
        double measured = zeroCrossings(s, RATE / 20, RATE / 20 + RATE) / 2.0;
        EXPECT_NEAR(measured, c.hz, c.hz * 0.01 + 1) << c.wave;
    }
}

TEST(Synth, OneShotEndsWithItsLastRelease) {
    // tempo 150: a step is 100 ms, 2205 samples.
    auto s = render("tempo 150\nvoice v square vol 0.5 a 0.001 r 0.1\nv: C5:2 .:3\n");
    EXPECT_EQ(Synth::stepSamples(Score::parse("tempo 150\nvoice v square\nv: C4"), RATE), 2205);
    EXPECT_NEAR(double(s.size()), 2 * 2205 + 0.1 * RATE, 2) << "trailing rests are cut";
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_EQ(s.front(), 0.0f);
}

TEST(Synth, LoopIsExactlyItsStepsAndCarriesTailsRoundToTheStart) {
    // A note in the last step rings 0.3 s past the end: that tail must sound
    // at the start of the loop, where nothing else plays.
    auto s = render("tempo 150\nloop 8\nvoice v triangle vol 0.5 a 0.001 r 0.3\nv: .:7 A4\n");
    ASSERT_EQ(s.size(), 8u * 2205);
    double head = 0;
    for (size_t i = 0; i < 2205; ++i)
        head = std::max(head, double(std::abs(s[i])));
    EXPECT_GT(head, 0.1);
    double jump = std::abs(s.back() - s.front());
    double step = 0;
    for (size_t i = 1; i < 200; ++i)
        step = std::max(step, double(std::abs(s[i] - s[i - 1])));
    EXPECT_LE(jump, step * 1.01 + 1e-6);
}

TEST(Synth, LoopHasNoOffsetEvenFromThinPulses) {
    auto s = render("tempo 120\nloop 16\nvoice v square duty 0.125 vol 0.5 a 0.01 d 0.2 s 0.4 r 0.1\n"
                    "v: C4:3 E4:5 G4:8\n");
    double mean = std::accumulate(s.begin(), s.end(), 0.0) / double(s.size());
    EXPECT_LT(std::abs(mean), 1e-4);
}

TEST(Synth, DelayedCopyWrapsRoundTheLoop) {
    auto plain = render("tempo 150\nloop 4\nvoice v sine vol 0.3 a 0.001 r 0.001\nv: A4 .:3\n");
    auto later = render("tempo 150\nloop 4\nvoice v sine vol 0.3 a 0.001 r 0.001 delay 3\nv: A4 .:3\n");
    ASSERT_EQ(plain.size(), later.size());
    // The delayed note lies in the last step; the plain one in the first.
    double lastPlain = 0, lastLater = 0;
    for (size_t i = 3 * 2205 + 100; i < 4 * 2205 - 100; ++i) {
        lastPlain = std::max(lastPlain, double(std::abs(plain[i])));
        lastLater = std::max(lastLater, double(std::abs(later[i])));
    }
    EXPECT_LT(lastPlain, 0.01);
    EXPECT_GT(lastLater, 0.2);
}

TEST(Synth, RendersTheSameEveryTime) {
    const char* text =
        "tempo 300\nvoice n noise vol 0.4 d 0.2 s 0\nvoice m metal vol 0.2 d 0.1 s 0\nn: C6:4\nm: C5:2\n";
    EXPECT_EQ(render(text), render(text));
}

TEST(Synth, HighNotesDoNotFoldBackBelowTheNyquistLimit) {
    // Every partial of a periodic wave lies on a multiple of its pitch; what
    // lies between them is aliasing. Held notes, Hann-windowed.
    struct Case {
        const char* voice;
        const char* note;
        double hz;
    };
    const Case cases[] = {{"square", "E6", 1318.51},
                          {"square duty 0.125", "A6", 1760},
                          {"saw", "E6", 1318.51},
                          {"triangle", "E7", 2637.02},
                          {"square duty 0.25", "B5", 987.77}};
    for (const auto& c : cases) {
        std::string text =
            std::string("tempo 60\nvoice v ") + c.voice + " vol 0.5 a 0 r 0\nv: " + c.note + ":8\n";
        auto s = render(text.c_str());
        for (size_t i = 0; i < s.size(); ++i)
            s[i] *= float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(s.size() - 1)));
        auto power = dv::SoundStats::powerSpectrum(s);
        const double binHz = RATE / 2.0 / double(power.size() - 1);
        double total = 0, between = 0;
        for (size_t k = 1; k < power.size(); ++k) {
            double hz = double(k) * binHz, harmonic = std::round(hz / c.hz) * c.hz;
            total += power[k];
            if (std::abs(hz - harmonic) > 20) between += power[k];
        }
        EXPECT_LT(between / total, 1e-4) << c.voice << " " << c.note;
    }
}
