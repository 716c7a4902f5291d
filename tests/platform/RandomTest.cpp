#include "platform/Random.h"
#include "platform/MersenneTwister64.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace platform;

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    Random::seed(42);
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(Random::next());
    Random::seed(42);
    double lo = 1, hi = 0;
    for (int i = 0; i < 1000; ++i) {
        double v = Random::next();
        EXPECT_EQ(v, first[size_t(i)]);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 0.0);
    EXPECT_LT(hi, 1.0);
    EXPECT_LT(lo, 0.01);
    EXPECT_GT(hi, 0.99);
    Random::reseedFromEntropy();
    Random::seed(43);
    EXPECT_NE(Random::next(), first[0]);
}

// The play of a seed must not change: the draws are the standard 64-bit
// Mersenne Twister's, over several refills of its state, from a seed and
// from a seed sequence.
TEST(Random, DrawsAreTheStandard64BitMersenneTwisters) {
    for (uint64_t seed : {0ull, 1ull, 42ull, 5489ull, ~0ull}) {
        SCOPED_TRACE(seed);
        std::mt19937_64 standard(seed);
        Random::seed(seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(Random::next(), static_cast<double>(standard() >> 11) * 0x1.0p-53) << "draw " << i;
    }
    for (const std::vector<uint32_t>& words : {std::vector<uint32_t>{1, 2, 3, 4}, std::vector<uint32_t>{}}) {
        std::seed_seq ours(words.begin(), words.end()), theirs(words.begin(), words.end());
        MersenneTwister64 engine;
        engine.seed(ours);
        std::mt19937_64 standard(theirs);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(engine(), standard()) << "draw " << i;
    }
    // Passing over draws, across refills of the state, lands where the
    // standard engine's discard does, and counts them as draws.
    for (const uint64_t skipped : {0ull, 1ull, 311ull, 312ull, 313ull, 1000ull}) {
        SCOPED_TRACE(skipped);
        std::mt19937_64 standard(5);
        standard.discard(skipped);
        Random::seed(5);
        const uint64_t before = Random::draws();
        Random::discard(skipped);
        EXPECT_EQ(Random::draws() - before, skipped);
        for (int i = 0; i < 400; ++i)
            ASSERT_EQ(Random::next(), static_cast<double>(standard() >> 11) * 0x1.0p-53) << "draw " << i;
    }
    Random::reseedFromEntropy();
}
