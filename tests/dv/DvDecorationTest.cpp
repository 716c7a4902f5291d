/*
 * Samples the random floor and wall pickers 4000 times and expects exactly the indices 21 to 36
 * and 0 to 14.
 */
#include "dv/DvDecoration.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(DvDecorationTest, PickersNeverChooseTheLastNameOfTheirList) {
    platform::Random::seed(7);
    std::set<int> floors, walls;
    for (int i = 0; i < 4000; ++i) {
        floors.insert(dv::DvDecoration::randomFloorIndex());
        walls.insert(dv::DvDecoration::randomWallIndex());
    }
    // The generator is shared, so the fixed seed must not reach later users.
    platform::Random::reseedFromEntropy();
    std::set<int> floorRange, wallRange;
    for (int n = 21; n <= 36; ++n)
        floorRange.insert(n);
    for (int n = 0; n <= 14; ++n)
        wallRange.insert(n);
    EXPECT_EQ(floors, floorRange);
    EXPECT_EQ(walls, wallRange);
}

} // namespace
