/*
 * Checks the static configuration values: their defaults, the tile size scaled by the zoom, the
 * fixed floor size and the key bindings. The first test writes to the static fields after reading
 * them, so its opening checks hold only while nothing has changed them before. The key test sends
 * sets of held keys through a small helper that walks the bindings.
 */
#include "data/Configuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using data::Configuration;

namespace {

class ConfigurationTest : public ::testing::Test {};

TEST_F(ConfigurationTest, ValuesBeforeAndAfterStartUp) {
    EXPECT_EQ(Configuration::app_width, 0);
    EXPECT_EQ(Configuration::tileSize, 0);
    // NaN is unequal even to itself, so an equality check could not test for it.
    EXPECT_TRUE(std::isnan(Configuration::zoom));
    // 0 times NaN is NaN, yet the result here has to be a plain 0.
    EXPECT_EQ(Configuration::zoomedTileSize(), 0);
    EXPECT_EQ(Configuration::playerLives, 1);
    EXPECT_EQ(Configuration::spellsPerLevel, 2);
    EXPECT_EQ(Configuration::version, "1.3");

    Configuration::tileSize = 16;
    Configuration::zoom = 2;
    EXPECT_EQ(Configuration::zoomedTileSize(), 32);
    Configuration::zoom = 1.99;
    // 16 * 1.99 is 31.84, and the fraction is dropped, not rounded up to 32.
    EXPECT_EQ(Configuration::zoomedTileSize(), 31);
}

TEST_F(ConfigurationTest, EveryFloorIsThirtyTwoSquare) {
    EXPECT_EQ(Configuration::getLevelWidth(), 32);
    EXPECT_EQ(Configuration::getLevelWidth(5), 32);
    EXPECT_EQ(Configuration::getLevelHeight(), 32);
    EXPECT_EQ(Configuration::getLevelHeight(98), 32);
}

// The direction of the held keys as the level reads the bindings: each set in
// order, each key in order, a held key setting its axis.
std::pair<int, int> heldDirection(const std::vector<std::string>& held) {
    int dx = 0, dy = 0;
    auto isHeld = [&](const std::string& key) {
        return std::find(held.begin(), held.end(), key) != held.end();
    };
    // There is no early exit, so the last held key to write an axis wins: D beats A within a set,
    // and a later set beats an earlier one.
    for (const auto& set : Configuration::bindings.compasses) {
        if (isHeld(set[0])) dy = -1;
        if (isHeld(set[1])) dx = -1;
        if (isHeld(set[2])) dy = 1;
        if (isHeld(set[3])) dx = 1;
    }
    return {dx, dy};
}

TEST_F(ConfigurationTest, KeyBindingsInTheirOrder) {
    const auto& b = Configuration::bindings;
    ASSERT_EQ(b.compasses.size(), 3u);
    EXPECT_EQ(b.compasses[0], (std::array<std::string, 4>{"W", "A", "S", "D"}));
    EXPECT_EQ(b.compasses[1], (std::array<std::string, 4>{"K", "H", "J", "L"}));
    EXPECT_EQ(b.compasses[2], (std::array<std::string, 4>{"UP", "LEFT", "DOWN", "RIGHT"}));
    EXPECT_EQ(b.waitkeys, (std::vector<std::string>{"PERIOD", "NONUMLOCK_5", "ENTER", "SPACE"}));
    EXPECT_EQ(b.spells, (std::vector<std::string>{"ONE", "TWO", "THREE", "FOUR", "FIVE"}));
    EXPECT_EQ(b.potions, (std::vector<std::string>{"SIX", "SEVEN", "EIGHT", "NINE", "ZERO"}));
    EXPECT_EQ(b.nexttarget, (std::vector<std::string>{"TAB", "PLUS"}));
    EXPECT_EQ(b.potions[4], "ZERO");

    EXPECT_EQ(heldDirection({"A", "D"}), std::make_pair(1, 0));
    // W sets dy to -1 in the first set, then DOWN in the third overwrites it with 1.
    EXPECT_EQ(heldDirection({"W", "DOWN"}), std::make_pair(0, 1));
    EXPECT_EQ(heldDirection({"K", "H"}), std::make_pair(-1, -1));
}

} // namespace
