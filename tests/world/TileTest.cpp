/*
 * Checks how a tile's number decides what it blocks and whether it is a door or stairs, how a grey
 * level becomes its tint, and in what state the tiles of a new level start. The first two tests
 * work on a bare tile, the last one on tiles built by makeLevel.
 */
#include "GameFixture.h"

#include "dv/DvTile.h"

using namespace gametest;

namespace {

class TileTest : public GameTest {};

// Every tile number of the sheet, by its kind within a palette.
TEST_F(TileTest, EachOfTheFortyFourNumbersBlocksByItsKind) {
    dv::SpriteTiles sheet;
    struct Kind {
        const char* name;
        bool blocksMovement, blocksView, isStairs, isDoor;
    };
    const Kind kinds[] = {
        {"up", true, true, false, false},          {"down", false, false, true, false},
        {"floor0", false, false, false, false},    {"floor1", false, false, false, false},
        {"wall0", true, true, false, false},       {"wall1", true, true, false, false},
        {"wall2", true, true, false, false},       {"wall3", true, true, false, false},
        {"wall4", true, true, false, false},       {"door_close", true, true, false, true},
        {"door_open", false, false, false, false},
    };
    // One tile takes all the numbers in turn, so setDataNum must also clear old flags: 10 sets
    // isDoor and 11 has to remove it.
    dv::Tile tile(0, 0);
    for (int number = 1; number <= 44; ++number) {
        // Four palettes of 11 kinds make 44 numbers, counted from 1. Number 21 gives 20 % 11 = 9,
        // the closed door of the second palette.
        const Kind& k = kinds[(number - 1) % 11];
        EXPECT_EQ(tile.setDataNum(number), number);
        EXPECT_EQ(tile.blocksMovement, k.blocksMovement) << number << " " << k.name;
        EXPECT_EQ(tile.blocksView, k.blocksView) << number << " " << k.name;
        EXPECT_EQ(tile.isStairs, k.isStairs) << number << " " << k.name;
        EXPECT_EQ(tile.isDoor, k.isDoor) << number << " " << k.name;
    }
    // Numbers outside the sheet block and are nothing else.
    for (int number : {0, 45}) {
        tile.setDataNum(number);
        EXPECT_TRUE(tile.blocksMovement && tile.blocksView && !tile.isStairs && !tile.isDoor) << number;
    }
}

TEST_F(TileTest, ColorToChangesTheTintOnlyForAnotherGrey) {
    dv::Tile tile(0, 0);
    tile.colorTo(64, 0.5);
    EXPECT_EQ(tile.getColor(), 0x404040);
    // Cleared by hand so that the next call shows whether an unchanged grey marks the tile again.
    // Grey 64 is 0x40 in each channel.
    tile.dirty = false;
    tile.colorTo(64);
    EXPECT_FALSE(tile.dirty);
    tile.colorTo(255);
    EXPECT_EQ(tile.getColor(), 0xFFFFFF);
    EXPECT_TRUE(tile.dirty);
}

TEST_F(TileTest, FloorTilesStartHiddenAndBlack) {
    makeLevel({"#.#", "#>#", "###"});
    EXPECT_NE(dynamic_cast<dv::DvTile*>(&tile(1, 0)), nullptr);
    EXPECT_FALSE(tile(1, 0).visible);
    EXPECT_EQ(tile(1, 0).getColor(), 0x000000);
    EXPECT_EQ(tile(1, 0).level, level.get());
    EXPECT_EQ(tile(1, 0).visibility, mirel::Visibility::UNSEEN);
}

} // namespace
