#include "platform/Random.h"

#include <gtest/gtest.h>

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
