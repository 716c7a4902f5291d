/*
 * Checks how SpriteTiles numbers its frames and sorts them into lists, both its own static ones
 * and those shared through Resources. The first construction in a process fills the shared lists,
 * and they outlive the object. The tests on list order and on repeated construction therefore need
 * a process in which no SpriteTiles has been made before.
 */
#include "dv/SpriteTiles.h"

#include "data/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>

using data::Resources;
using dv::SpriteTiles;

namespace {

class SpriteTilesTest : public ::testing::Test {
protected:
    // A list that was never set contains nothing.
    static bool contains(const std::optional<std::vector<int>>& list, int n) {
        return list && std::find(list->begin(), list->end(), n) != list->end();
    }
};

TEST_F(SpriteTilesTest, FramesAreNumberedFromOneInReadingOrder) {
    SpriteTiles tiles;
    struct Case {
        const char* name;
        int number;
    };
    // Each colour takes eleven numbers, in the order red, blue, brown, green, so a frame is its
    // red number plus 11 per colour before it: green_down is 2 + 33 = 35. An unknown colour or an
    // incomplete name gives 0.
    const Case cases[] = {
        {"red_up", 1},      {"red_down", 2},         {"red_floor0", 3},
        {"red_wall4", 9},   {"red_door_close", 10},  {"red_door_open", 11},
        {"blue_up", 12},    {"blue_floor0", 14},     {"brown_wall0", 27},
        {"green_down", 35}, {"green_door_open", 44}, {"purple_up", 0},
        {"red", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tiles.getSpriteIndex(c.name), c.number) << c.name;
}

TEST_F(SpriteTilesTest, TileListsInTheirOrder) {
    EXPECT_FALSE(Resources::walkableTiles.has_value());
    SpriteTiles tiles;
    // Grouped by kind, then colour: both floors, stairs down, open doors. The solid list below
    // goes colour by colour instead, with walls before the closed door.
    const std::vector<int> walkable = {3, 14, 25, 36, 4, 15, 26, 37, 2, 13, 24, 35, 11, 22, 33, 44};
    const std::vector<int> solid = {5,  6,  7,  8,  9,  10, 16, 17, 18, 19, 20, 21,
                                    27, 28, 29, 30, 31, 32, 38, 39, 40, 41, 42, 43};
    EXPECT_EQ(SpriteTiles::walkableAndSeeThroughTiles, walkable);
    EXPECT_EQ(SpriteTiles::solidAndBlockingTiles, solid);
    EXPECT_EQ(SpriteTiles::stairsDown, (std::vector<int>{2, 13, 24, 35}));
    EXPECT_EQ(SpriteTiles::doors, (std::vector<int>{10, 21, 32, 43}));
    EXPECT_EQ(SpriteTiles::openDoors, (std::vector<int>{11, 22, 33, 44}));

    EXPECT_EQ(Resources::walkableTiles, walkable);
    EXPECT_EQ(Resources::seeThroughTiles, walkable);
    EXPECT_EQ(Resources::walkableAndSeeThroughTiles, walkable);
    EXPECT_EQ(Resources::solidAndBlockingTiles, solid);
    // The shared list holds closed doors followed by open ones, while SpriteTiles::doors has the
    // closed ones alone.
    EXPECT_EQ(Resources::doors, (std::vector<int>{10, 21, 32, 43, 11, 22, 33, 44}));
    EXPECT_EQ(Resources::stairsDown, (std::vector<int>{2, 13, 24, 35}));
}

TEST_F(SpriteTilesTest, OnlyTheFirstConstructionAppendsToTheSharedLists) {
    // The 99 shows that construction appends to an existing list rather than replacing it. If the
    // second object appended too, walkableTiles would have 32 entries instead of 16.
    Resources::doors = std::vector<int>{99};
    SpriteTiles first;
    SpriteTiles second;
    EXPECT_EQ(Resources::doors, (std::vector<int>{99, 10, 21, 32, 43, 11, 22, 33, 44}));
    EXPECT_EQ(Resources::walkableTiles->size(), 16u);
    EXPECT_EQ(Resources::solidAndBlockingTiles->size(), 24u);
}

TEST_F(SpriteTilesTest, OnlyFloorsOpenDoorsAndStairsDownLetThrough) {
    SpriteTiles tiles;
    for (const auto& row : SpriteTiles::tileNames()) {
        for (const std::string& name : row) {
            int n = tiles.getSpriteIndex(name);
            // The expected answer comes from the name alone, so walls, closed doors and stairs up
            // must be missing from both lists.
            bool open = name.find("floor") != std::string::npos || name.ends_with("_door_open") ||
                        name.ends_with("_down");
            EXPECT_EQ(contains(Resources::walkableTiles, n), open) << name;
            EXPECT_EQ(contains(Resources::seeThroughTiles, n), open) << name;
            EXPECT_EQ(contains(SpriteTiles::doors, n), name.ends_with("_door_close")) << name;
            EXPECT_EQ(contains(SpriteTiles::stairsDown, n), name.ends_with("_down")) << name;
        }
    }
}

} // namespace
