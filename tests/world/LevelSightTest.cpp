/*
 * Checks what a level shows as its hero looks around: which tiles are lit and how brightly, what
 * stays dim once left behind, what walls hide, and what a full reveal uncovers. A test draws a
 * map, places the hero and calls updateFieldOfView(), then reads visibility, colour and the
 * visible flags of the creatures and items there. The same call also drives the discovery counter,
 * the decoration hook and the stairs reports. Coordinates are tile columns and rows counted from
 * zero at the top left.
 */
#include "GameFixture.h"

#include <algorithm>
#include <cmath>

using namespace gametest;
using mirel::Visibility;

namespace {

class LevelSightTest : public GameTest {
protected:
    std::vector<std::string> open(int size = 32) {
        return std::vector<std::string>(size, std::string(size, '.'));
    }
    // Reads one channel, which is enough because a grey has the same value in all three.
    int grey(int x, int y) { return tile(x, y).getColor() & 0xFF; }
    bool inSight(int x, int y) { return tile(x, y).visibility == Visibility::IN_SIGHT; }
    int countInSight() {
        int n = 0;
        for (int y = 0; y < level->heightInTiles; ++y)
            for (int x = 0; x < level->widthInTiles; ++x)
                n += inSight(x, y);
        return n;
    }
};

// Counts the decoration hook and the stairs reports.
class CountingLevel : public dv::DvLevel {
public:
    // The override replaces the base hook, so calls are counted and no decoration is made.
    int decorations = 0;
    std::vector<bool> stairs;
    using DvLevel::DvLevel;
    void addDecoration(dv::Tile&, mirel::MrlState*) override { ++decorations; }
    void foundStairs(bool sensed) override {
        // The base runs first, so the level's own handling of found stairs still takes place; the
        // list then records whether they were sensed or seen.
        DvLevel::foundStairs(sensed);
        stairs.push_back(sensed);
    }
};

TEST_F(LevelSightTest, GreyFallsWithDistanceAcrossAnOpenFloor) {
    makeLevel(open());
    placeHero(15, 15);
    level->updateFieldOfView(nullptr);
    EXPECT_TRUE(inSight(15, 15));
    EXPECT_EQ(tile(15, 15).visAmount, 1);
    EXPECT_EQ(grey(15, 15), 255);
    EXPECT_TRUE(tile(15, 15).visible);
    struct Case {
        int dx, dy, grey;
    };
    // The values fit 255 - 40 * distance: 215 at 1, 135 at 3, and 90 at (4, 1), which is about
    // 4.12 away. Mirrored offsets check that direction makes no difference.
    for (const Case& c :
         {Case{4, 1, 90}, Case{1, 0, 215}, Case{3, 0, 135}, Case{-4, -1, 90}, Case{0, -3, 135}})
        EXPECT_EQ(grey(15 + c.dx, 15 + c.dy), c.grey) << c.dx << "," << c.dy;
    // Lit up to a distance of 4.2 between centres.
    EXPECT_TRUE(inSight(19, 16));
    EXPECT_FALSE(inSight(18, 18));
    EXPECT_FALSE(inSight(19, 17));
    EXPECT_EQ(tile(18, 18).visibility, Visibility::UNSEEN);
    EXPECT_FALSE(tile(18, 18).visible);
}

// The angle table reaches 11 tiles: a wider sight stops there instead of
// reading past the table.
TEST_F(LevelSightTest, SightBeyondTheTablesReachStopsAtIt) {
    makeLevel(open());
    // A radius of 20 would cross the edge of the map. The light ends at column 15 + 11 = 26
    // instead, and column 27 stays dark.
    placeHero(15, 15)->visionRadius = 20;
    level->updateFieldOfView(nullptr);
    EXPECT_TRUE(inSight(26, 15));
    EXPECT_FALSE(inSight(27, 15));
    EXPECT_FALSE(inSight(15, 27));
}

TEST_F(LevelSightTest, WallsAreLitButHideWhatLiesBehind) {
    makeLevel({
        "...........",
        "...........",
        ".....#.....",
        "...........",
        "...........",
    });
    // The wall stands at (5, 2), two tiles above the hero. (5, 1) and (5, 0) lie in its shadow,
    // while the line to (3, 1) passes beside it.
    placeHero(5, 4);
    level->updateFieldOfView(nullptr);
    EXPECT_TRUE(inSight(5, 3));
    EXPECT_TRUE(inSight(5, 2));
    EXPECT_GE(tile(5, 2).visAmount, 0.5);
    EXPECT_FALSE(inSight(5, 1));
    EXPECT_FALSE(inSight(5, 0));
    EXPECT_TRUE(inSight(3, 1));
}

TEST_F(LevelSightTest, TilesLeftBehindStayDimAndWhatStandsThereIsHidden) {
    makeLevel(open());
    placeHero(10, 10);
    // The monster is 4 tiles away and the item about 4.12, both just inside the lit range.
    auto mob = placeMonster(14, 10);
    auto item = std::make_shared<Item>(14 * 32.0, 11 * 32.0);
    level->addLootToLevel(nullptr, item);
    level->updateFieldOfView(nullptr);
    EXPECT_TRUE(mob->visible && item->visible);

    // One step away: both tiles lie in the new area but out of sight.
    hero->setTilePos(9, 10);
    level->updateFieldOfView(nullptr);
    EXPECT_EQ(tile(14, 10).visibility, Visibility::SEEN);
    EXPECT_EQ(tile(14, 10).visAmount, 0);
    // 64 is the grey of a remembered tile, whatever its brightness was when it was lit.
    EXPECT_EQ(grey(14, 10), 64);
    EXPECT_EQ(grey(14, 11), 64);
    EXPECT_FALSE(mob->visible);
    EXPECT_FALSE(item->visible);
    EXPECT_TRUE(hero->visible);
}

TEST_F(LevelSightTest, TheCounterPaysLessForEachUncoveringAndForEachMonsterSeen) {
    makeLevel(open());
    placeHero(15, 15);
    level->updateFieldOfView(nullptr);
    const int lit = countInSight();
    ASSERT_GT(lit, 40);
    // Every lit tile is uncovered for the first time here and takes 180 off the counter.
    EXPECT_DOUBLE_EQ(level->ticksSinceNewDiscovery, -180.0 * lit);
    // The hero does not move, so the same tiles are lit again by each view. Their price falls to
    // 120, 60 and 15, and from the fifth view on to nothing.
    for (double cost : {120, 60, 15, 0, 0}) {
        const double before = level->ticksSinceNewDiscovery;
        level->updateFieldOfView(nullptr);
        EXPECT_DOUBLE_EQ(before - level->ticksSinceNewDiscovery, cost * lit);
    }
    // Two monsters stand next to the hero, one of them worth no experience; the third at (2, 2) is
    // far out of sight and must not pay.
    placeMonster(16, 15, 10);
    placeMonster(14, 15, 0);
    placeMonster(2, 2, 10);
    const double before = level->ticksSinceNewDiscovery;
    level->updateFieldOfView(nullptr);
    // The tiles have stopped paying, so the whole 85 comes from the two monsters in view.
    EXPECT_DOUBLE_EQ(before - level->ticksSinceNewDiscovery, 60 + 25);

    // After a respawn a tile uncovered many times counts as uncovered once.
    level->restartExploration(1);
    EXPECT_EQ(level->ticksSinceNewDiscovery, 0);
    EXPECT_EQ(tile(15, 15).timesUncovered, 1);
    // From (10, 10) the old place is about 7 tiles away and goes dark, which is what lets it be
    // uncovered anew.
    hero->setTilePos(10, 10);
    level->updateFieldOfView(nullptr);
    hero->setTilePos(15, 15);
    // Taken after the view from (10, 10), so that the comparison measures the return alone.
    const double reset = level->ticksSinceNewDiscovery;
    level->updateFieldOfView(nullptr);
    // (15, 15) is lit again after one view out of sight: its second uncovering.
    EXPECT_LT(level->ticksSinceNewDiscovery, reset);
    EXPECT_EQ(tile(15, 15).timesUncovered, 2);
}

TEST_F(LevelSightTest, OnlyTilesSeenTheFirstTimeMayGetADecoration) {
    // Repeats the steps of makeLevel() by hand, because that one creates a plain DvLevel without
    // the counters.
    auto counting = std::make_shared<CountingLevel>(0, dv::DvLevel::Unbuilt{});
    counting->loadFloor(rowsOf(open()));
    level = counting;
    world = std::make_shared<TestWorld>();
    world->currentLevel = level;
    data::Registery::world = world;
    // Every open tile sensed once: about one in five gets the hook.
    level->showAll(nullptr);
    const int first = counting->decorations;
    // The floor has 32 * 32 = 1024 tiles, so the count must lie between 154 and 255. The fixed
    // seed keeps it the same from run to run.
    EXPECT_GT(first, 1024 * 0.15);
    EXPECT_LT(first, 1024 * 0.25);
    placeHero(15, 15);
    level->updateFieldOfView(nullptr);
    level->showAll(nullptr);
    // Seeing a tile that was already sensed, or sensing it again, gives it no second chance at the
    // hook.
    EXPECT_EQ(counting->decorations, first);
}

TEST_F(LevelSightTest, StairsReportOnceWhetherSeenOrSensed) {
    auto counting = std::make_shared<CountingLevel>(0, dv::DvLevel::Unbuilt{});
    // One stairs tile is at (3, 1) in the hero's room, the other at (2, 4) behind a full row of
    // wall.
    counting->loadFloor(rowsOf({"#######", "#..>..#", "#.....#", "#######", "#.>...#", "#######"}));
    level = counting;
    world = std::make_shared<TestWorld>();
    world->currentLevel = level;
    data::Registery::world = world;
    placeHero(1, 1);
    level->updateFieldOfView(nullptr);
    // The single false says that these stairs were seen, not sensed.
    ASSERT_EQ(counting->stairs, std::vector<bool>{false});
    EXPECT_TRUE(level->stairsAreFound);
    level->updateFieldOfView(nullptr);
    level->showAll(nullptr);
    // The second stairs, behind the wall, are sensed by the reveal.
    EXPECT_EQ(counting->stairs, (std::vector<bool>{false, true}));
    // Both stairs are known by now, so another reveal adds no report.
    level->showAll(nullptr);
    EXPECT_EQ(counting->stairs.size(), 2u);
}

TEST_F(LevelSightTest, TheRevealSensesOpenTilesAndTheirWallsButNotSolidRock) {
    makeLevel({
        "#######",
        "#.....#",
        "#######",
        "#######",
        "#######",
        "#######",
        "#######",
        "#######",
        "#######",
        "#..####",
        "#######",
    });
    placeHero(1, 1);
    level->showAll(nullptr);
    // The pocket lies beyond the area of the hero's view, which dims its own area again.
    EXPECT_EQ(tile(1, 9).visibility, Visibility::SENSED);
    EXPECT_EQ(tile(0, 9).visibility, Visibility::SENSED);
    EXPECT_EQ(tile(1, 8).visibility, Visibility::SENSED);
    // Sensed tiles are drawn at full brightness, yet sensing does not count as an uncovering.
    EXPECT_EQ(tile(1, 9).getColor(), 0xFFFFFF);
    EXPECT_TRUE(tile(1, 9).visible);
    EXPECT_EQ(tile(1, 9).timesUncovered, 0);
    // Surrounded on all eight sides by blocking tiles or the edge.
    EXPECT_EQ(tile(3, 4).visibility, Visibility::UNSEEN);
    EXPECT_EQ(tile(6, 10).visibility, Visibility::UNSEEN);
    // The test never updates the view itself: showAll() does so after the reveal, which is why
    // tiles near the hero are in sight.
    EXPECT_TRUE(inSight(1, 1));
    EXPECT_EQ(tile(3, 1).visibility, Visibility::IN_SIGHT);
    // This corner touches the open tile (5, 1) and so is sensed, but at about 5.1 tiles it is
    // beyond the hero's light, whose update dims it to 64.
    EXPECT_EQ(tile(6, 2).visibility, Visibility::SENSED);
    EXPECT_EQ(grey(6, 2), 64);
}

TEST_F(LevelSightTest, ExplorationShareCountsOpenTilesOnly) {
    makeLevel({"#####", "#..+#", "#/.>#", "#####"});
    EXPECT_EQ(level->getExplorationProgress(), 0);
    placeHero(2, 1);
    level->updateFieldOfView(nullptr);
    // The result is a share from 0 to 1. Everything inside the ring of wall is at most one
    // diagonal step from the hero, so a single view completes it.
    EXPECT_EQ(level->getExplorationProgress(), 1);
}

TEST_F(LevelSightTest, HideAllTakesEverythingOutOfSight) {
    makeLevel(open(12));
    placeHero(5, 5);
    auto mob = placeMonster(6, 5);
    level->updateFieldOfView(nullptr);
    level->hideAll(nullptr);
    EXPECT_EQ(countInSight(), 0);
    // The tile falls back to seen and not to unseen: hiding ends the sight but keeps what has been
    // explored.
    EXPECT_EQ(tile(5, 5).visibility, Visibility::SEEN);
    EXPECT_EQ(tile(5, 5).visAmount, 0);
    EXPECT_EQ(grey(5, 5), 64);
    EXPECT_FALSE(mob->visible);
}

TEST_F(LevelSightTest, LightOnAWallReachesItsNeighboursOnly) {
    makeLevel({"#..", "...", "..."});
    // Here the light starts from a point and needs no hero. Despite the radius of 20 a source
    // inside a wall lights just the three tiles next to it, and not the wall itself.
    level->updateFieldOfViewByPoint(nullptr, mirel::MrlPoint(0, 0), 20, 1);
    EXPECT_FALSE(inSight(0, 0));
    EXPECT_TRUE(inSight(1, 0) && inSight(0, 1) && inSight(1, 1));
    EXPECT_EQ(countInSight(), 3);

    makeLevel(open(9));
    // On open floor the radius applies as given: column 7 is 3 away and lit, column 8 is 4 away
    // and dark.
    level->updateFieldOfViewByPoint(nullptr, mirel::MrlPoint(4, 4), 3, 1);
    EXPECT_TRUE(inSight(4, 4));
    EXPECT_EQ(grey(4, 4), 255);
    EXPECT_TRUE(inSight(7, 4));
    EXPECT_FALSE(inSight(8, 4));
}

// A creature shown by the view may move others off and onto the tile being
// walked (enough to move the list in memory): the walk holds each entry and
// reads the list afresh.
TEST_F(LevelSightTest, ShowingACreatureThatMovesOthersIsSafe) {
    makeLevel(open(12));
    placeHero(5, 5);
    auto first = placeMonster(6, 5);
    auto second = placeMonster(6, 5);
    auto third = placeMonster(6, 5);
    std::vector<std::shared_ptr<Monster>> crowd;
    // The hook holds the second monster weakly, so that it does not itself keep alive what the
    // level walk is meant to hold.
    std::weak_ptr<Monster> weakSecond = second;
    first->onSetVisible = [&, weakSecond](bool shown) {
        // Acts the first time the monster is shown and ignores later calls, or the crowd would be
        // added again.
        if (!shown || !crowd.empty()) return;
        if (auto other = weakSecond.lock()) {
            level->removeMobFromLevel(nullptr, other);
            other->setTilePos(9, 9);
        }
        for (int i = 0; i < 40; ++i) {
            crowd.push_back(std::make_shared<Monster>(0, 0));
            crowd.back()->setTilePos(6, 5);
        }
    };
    // Gives up the test's own reference, leaving the level's lists to keep this monster until the
    // hook takes it off the tile.
    second.reset();
    level->updateFieldOfView(nullptr);
    // The third monster came after the removed one in the list, so a walk that lost its place
    // would pass it over.
    EXPECT_TRUE(third->visible);
    // Three monsters less the one moved away plus the 40 newcomers make 42.
    EXPECT_EQ(tile(6, 5).actors.size(), 42u);
    // Those added during the walk are shown in the same view, since the list is read again at
    // every step.
    EXPECT_TRUE(std::all_of(crowd.begin(), crowd.end(), [](const auto& m) { return m->visible; }));
}

} // namespace
