/*
 * Checks the grid side of MrlUtil: stepping along lines, field of view, line of sight, random cell
 * searches and maps of tile numbers. GridMap turns rows of text into a loaded tilemap and records
 * what it is asked, so tests can check the questions as well as the results. The sight functions
 * reach their map through the static MrlUtil::currMap, which a scan sets and clears itself, while
 * the walkable search gets its level from the MrlUtil::currentLevel hook. Maps of numbers are
 * indexed row first, but points and sizes are given as x, then y.
 */
#include "EngineFixture.h"
#include "TestImages.h"
#include "mirel/MrlTilemap.h"
#include "mirel/MrlUtil.h"
#include "platform/Random.h"

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

using namespace mirel;

namespace {

// A map built in code whose '#' cells block sight and movement.
class GridMap : public MrlTilemap {
public:
    // Each '#' becomes tile number 1 and any other character 0. The numbers are turned into
    // blocking flags only after loadMap, because the tiles don't exist before it.
    explicit GridMap(const std::vector<std::string>& rows) {
        auto data = std::make_shared<MrlMapData>();
        for (const auto& r : rows) {
            data->emplace_back();
            for (char c : r)
                data->back().push_back(c == '#' ? 1 : 0);
        }
        // An 8 x 4 sheet cut into 4 x 4 tiles gives two slices, one for each number in use. It
        // doubles as the decoration sheet, as nothing here is drawn.
        MrlImageClass sheet{"dv.TestGridTiles", [] { return platform::Bitmap::create(8, 4, true, 0); }};
        loadMap({0, 0, 32, 32}, data, sheet, sheet, 4, 4);
        for (auto& row : _tiles)
            for (auto& t : row)
                t->blocksView = t->blocksMovement = t->getDataNum() == 1;
    }
    // Cells passed to isBlockingView, in the order asked and with repeats.
    std::vector<std::pair<int, int>> viewAsked;
    bool isBlockingView(int tx, int ty) override {
        viewAsked.emplace_back(tx, ty);
        return MrlTilemap::isBlockingView(tx, ty);
    }
    int movementAsked = 0;
    bool isBlockingMovement(int tx, int ty) override {
        ++movementAsked;
        return MrlTilemap::isBlockingMovement(tx, ty);
    }
};

std::vector<std::string> open(int w, int h) {
    return std::vector<std::string>(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
}

} // namespace

using MrlUtilMapTest = EngineTest;

// The longer axis moves by whole steps and the other by an equal fraction. From (5, 5) to (2, 3)
// there are 3 steps, each taking 2/3 off y: 5, 4.33, 3.67, 3. Equal ends give a single point, and
// a null test blocks nothing.
TEST_F(MrlUtilMapTest, LinesStepAlongTheLongerAxisWithFractions) {
    struct Case {
        MrlPoint from, to;
        std::vector<MrlPoint> points;
    } cases[] = {
        {{5, 5}, {2, 3}, {{5, 5}, {4, 13 / 3.0}, {3, 11 / 3.0}, {2, 3}}},
        {{0, 0}, {0, 3}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {{0, 3}, {0, 0}, {{0, 3}, {0, 2}, {0, 1}, {0, 0}}},
        {{2, 2}, {2, 2}, {{2, 2}}},
        {{0, 0}, {4, 2}, {{0, 0}, {1, 0.5}, {2, 1}, {3, 1.5}, {4, 2}}},
        {{0, 0}, {-4, 2}, {{0, 0}, {-1, 0.5}, {-2, 1}, {-3, 1.5}, {-4, 2}}},
        {{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{1, 1}, {2, -2}, {{1, 1}, {1 + 1 / 3.0, 0}, {1 + 2 / 3.0, -1}, {2, -2}}},
        {{0, 0}, {2, 2}, {{0, 0}, {1, 1}, {2, 2}}},
    };
    for (const auto& c : cases) {
        const auto& line = MrlUtil::getLine(c.from, c.to, nullptr);
        ASSERT_EQ(line.size(), c.points.size())
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        for (size_t i = 0; i < line.size(); ++i) {
            EXPECT_NEAR(line[i].x, c.points[i].x, 1e-9) << i;
            EXPECT_NEAR(line[i].y, c.points[i].y, 1e-9) << i;
        }
    }
}

TEST_F(MrlUtilMapTest, LineEndsWithTheFirstBlockingPointAndReusesItsBuffer) {
    int asked = 0;
    const auto& line = MrlUtil::getLine({0, 0}, {6, 0}, [&](const MrlPoint& p) {
        ++asked;
        return p.x == 2;
    });
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line.back().x, 2);
    EXPECT_EQ(asked, 3);
    // Both references name the same buffer, so this call replaces the points seen through the
    // first one. A caller who needs a line after the next getLine must copy it.
    const auto& again = MrlUtil::getLine({1, 1}, {1, 2}, nullptr);
    EXPECT_EQ(&again, &line);
    EXPECT_EQ(line.size(), 2u);
    // An infinite end can't be reached in steps, so the line is empty.
    EXPECT_TRUE(MrlUtil::getLine({0, 0}, {INFINITY, 0}, nullptr).empty());
}

TEST_F(MrlUtilMapTest, TraverseCallsTheActionWithinRange) {
    std::vector<double> xs;
    auto record = [&](const MrlPoint& p) { xs.push_back(p.x); };
    // The points lie 0, 1 and 2 from the start; the next one, 3 away, is beyond 2.5 and gets no
    // action.
    MrlUtil::travrseLine({1, 0}, {6, 0}, nullptr, record, 2.5);
    EXPECT_EQ(xs, (std::vector<double>{1, 2, 3}));
    xs.clear();
    // Without a range the walk goes on to the blocking point, which still gets the action.
    MrlUtil::travrseLine(
        {1, 0}, {6, 0}, [](const MrlPoint& p) { return p.x == 4; }, record);
    EXPECT_EQ(xs, (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(MrlUtilMapTest, FieldOfViewIsClippedToTheMapEdge) {
    GridMap map(open(10, 8));
    std::map<std::pair<double, double>, int> seen;
    int rays = 0;
    // Radius 5 around (2, 4) spans columns -3..7 and rows -1..9, which the 10 x 8 map cuts to 0..7
    // both ways.
    MrlUtil::markFieldOfView({2, 4}, 5, map, false, [&](const MrlPoint& p) {
        ++seen[{p.x, p.y}];
        // Every ray starts at the viewer, so the calls for that point count the rays.
        if (p.x == 2 && p.y == 4) ++rays;
    });
    // Square rows 0..7, columns 0..7: 8 + 8 columns' rays and 8 + 8 rows' rays.
    EXPECT_EQ(rays, 32);
    double minX = 100, maxX = -100;
    for (const auto& [p, n] : seen) {
        minX = std::min(minX, p.first);
        maxX = std::max(maxX, p.first);
        EXPECT_GE(p.second, 0);
        EXPECT_LE(p.second, 7);
    }
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxX, 7);
    EXPECT_EQ(seen.count({0, 4}), 1u);
    EXPECT_EQ(MrlUtil::currMap, nullptr);
    // The blocking test floors, and asks nothing outside the map.
    for (auto [x, y] : map.viewAsked) {
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10);
        EXPECT_GE(y, 0);
        EXPECT_LT(y, 8);
    }
}

TEST_F(MrlUtilMapTest, DefaultActionMarksCellsInSightUpToTheWall) {
    auto rows = open(12, 9);
    for (auto& r : rows)
        r[5] = '#';
    GridMap walled(rows);
    MrlUtil::markFieldOfView({2, 4}, 5, walled);
    auto state = [&](int x, int y) { return walled.getTile(x, y)->visibility; };
    EXPECT_EQ(state(2, 4), Visibility::IN_SIGHT);
    EXPECT_EQ(state(0, 0), Visibility::IN_SIGHT); // 4.47 away
    EXPECT_EQ(state(5, 4), Visibility::IN_SIGHT); // the wall itself
    // This cell and the next are 4 and 5 away, within the radius, so it is the wall that hides
    // them.
    EXPECT_EQ(state(6, 4), Visibility::UNSEEN);
    EXPECT_EQ(state(7, 4), Visibility::UNSEEN);

    GridMap plain(open(12, 9));
    MrlUtil::markFieldOfView({2, 4}, 5, plain, true);
    EXPECT_EQ(plain.getTile(7, 0)->visibility, Visibility::UNSEEN); // 6.4 away, beyond the circle
    // Exactly 5 away is still in sight: the radius is inclusive.
    EXPECT_EQ(plain.getTile(7, 4)->visibility, Visibility::IN_SIGHT);
    // Marks stay on the tiles after a scan, so the square scan gets a map of its own.
    GridMap square(open(12, 9));
    MrlUtil::markFieldOfView({2, 4}, 5, square, false);
    EXPECT_EQ(square.getTile(7, 0)->visibility, Visibility::IN_SIGHT);
    EXPECT_EQ(square.getTile(8, 4)->visibility, Visibility::UNSEEN); // outside the square
}

// The range check comes before any rounding: -0.2 is already outside, though rounding would make
// it column 0. Points inside are floored, so (9.9, 7.9) asks for cell (9, 7). NaN counts as
// outside, and without a current map everything blocks.
TEST_F(MrlUtilMapTest, BlockingTestJudgesUnroundedPointsAndFloorsForTheMap) {
    EXPECT_TRUE(MrlUtil::checkIsBlocking({1, 1})); // no scan running
    GridMap map(open(10, 8));
    MrlUtil::currMap = &map;
    struct Case {
        double x, y;
        bool blocks;
        std::pair<int, int> asked; // (-1, -1): the map is not asked
    } cases[] = {{3.7, 2.2, false, {3, 2}}, {-0.2, 3, true, {-1, -1}}, {9.9, 7.9, false, {9, 7}},
                 {10, 0, true, {-1, -1}},   {0, 8, true, {-1, -1}},    {NAN, 0, true, {-1, -1}}};
    for (const auto& c : cases) {
        map.viewAsked.clear();
        EXPECT_EQ(MrlUtil::checkIsBlocking({c.x, c.y}), c.blocks) << c.x << "," << c.y;
        if (c.asked.first < 0)
            EXPECT_TRUE(map.viewAsked.empty());
        else
            EXPECT_EQ(map.viewAsked, (std::vector<std::pair<int, int>>{c.asked}));
    }
    // Marking rounds where the blocking test floors: x = 2.5 marks column 3 but would be tested as
    // column 2.
    MrlUtil::setTileToInSight({2.5, 0.4}); // rounds to (3, 0)
    EXPECT_EQ(map.getTile(3, 0)->visibility, Visibility::IN_SIGHT);
    MrlUtil::setTileToInSight({-3, 0}); // outside: nothing
    // currMap is a plain pointer to this local map and must not outlive it.
    MrlUtil::currMap = nullptr;
}

TEST_F(MrlUtilMapTest, LineOfSight) {
    // Blocks each point whose floored x equals wx, like a wall one column wide.
    auto wallAt = [](double wx) { return [wx](const MrlPoint& p) { return std::floor(p.x) == wx; }; };
    EXPECT_TRUE(MrlUtil::isInLineOfSight({0, 0}, {5, 2}, wallAt(9)));
    EXPECT_FALSE(MrlUtil::isInLineOfSight({0, 0}, {5, 2}, wallAt(3)));
    EXPECT_TRUE(MrlUtil::isInLineOfSight({0, 0}, {3, 0}, wallAt(3))); // the blocking end is itself seen
    EXPECT_FALSE(MrlUtil::isInLineOfSight({0, 0}, {5, 0}, wallAt(9), 4.9));
    EXPECT_TRUE(MrlUtil::isInLineOfSight({0, 0}, {5, 0}, wallAt(9), 5));
    // A negative range means no limit.
    EXPECT_TRUE(MrlUtil::isInLineOfSight({0, 0}, {50, 0}, wallAt(90), -1));
}

TEST_F(MrlUtilMapTest, RandomTilesAreAllowedCells) {
    MrlMapData map{{1, 1, 1, 1}, {1, 2, 1, 1}, {1, 1, 1, 3}};
    std::set<std::pair<double, double>> got;
    for (int i = 0; i < 200; ++i) {
        MrlPoint p = MrlUtil::getRandomTile(4, 3, map, {2, 3});
        got.insert({p.x, p.y});
    }
    EXPECT_EQ(got, (std::set<std::pair<double, double>>{{1, 1}, {3, 2}}));
    // An area wider than the map holds no cells beyond it.
    MrlPoint p = MrlUtil::getRandomTile(40, 30, map, {3});
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 2);
}

// No draw could ever succeed in these cases, so the searches must throw instead of trying for
// ever: a number not on the map, an empty area, an empty list of allowed numbers, no level, and a
// level made of walls.
TEST_F(MrlUtilMapTest, RandomSearchWithoutAnyAllowedCellFails) {
    MrlMapData map{{1, 1}, {1, 1}};
    EXPECT_THROW(MrlUtil::getRandomTile(2, 2, map, {5}), std::runtime_error);
    EXPECT_THROW(MrlUtil::getRandomTile(0, 0, map, {1}), std::runtime_error);
    EXPECT_THROW(MrlUtil::getRandomTileWithDistance(2, 2, map, {}, {0, 0}, 3), std::runtime_error);
    EXPECT_THROW(MrlUtil::getRandomWalkableTileWithDistance(2, 2, map, {0, 0}),
                 std::runtime_error); // no level
    auto level = std::make_shared<GridMap>(std::vector<std::string>{"##", "##"});
    MrlUtil::currentLevel = [level] { return level; };
    EXPECT_THROW(MrlUtil::getRandomWalkableTileWithDistance(2, 2, map, {0, 0}), std::runtime_error);
}

TEST_F(MrlUtilMapTest, DistanceIsRelaxedAfterFiftyTries) {
    platform::Random::seed(7);
    // Records the generator's first 4000 values. Seeding with 7 again makes the search draw the
    // same ones.
    std::vector<double> draws(4000);
    for (auto& d : draws)
        d = platform::Random::next();
    platform::Random::seed(7);
    MrlMapData map(5, std::vector<int>(5, 0));
    MrlPoint p = MrlUtil::getRandomTileWithDistance(5, 5, map, {0}, {0, 0}, 100);
    // The first value the search left unused. Its index in draws is the number of values the
    // search took.
    const double next = platform::Random::next();
    size_t used = 0;
    while (used < draws.size() && draws[used] != next)
        ++used;
    ASSERT_LT(used, draws.size());
    // Each try takes two draws, x first and then y.
    ASSERT_EQ(used % 2, 0u);
    const long tries = static_cast<long>(used / 2);
    // No cell of a 5 x 5 map lies more than 5.66 from a corner: the distance
    // must come down to 5, which takes 50 + 95 tries.
    EXPECT_GE(tries, 145);
    // After 50 tries the required distance drops by 1 per try, so a cell accepted on try 145 need
    // only be 100 - 95 = 5 away.
    EXPECT_GE(MrlUtil::distance({0, 0}, p), 100 - (tries - 50));
    // The last two draws belong to the accepted try.
    EXPECT_EQ(p.x, std::floor(draws[used - 2] * 5));
    EXPECT_EQ(p.y, std::floor(draws[used - 1] * 5));
    // Keeps later tests from running on this fixed sequence.
    platform::Random::reseedFromEntropy();
}

TEST_F(MrlUtilMapTest, WalkableCellOfTheCurrentLevel) {
    auto level = std::make_shared<GridMap>(std::vector<std::string>{"####", "##.#", "####"});
    MrlUtil::currentLevel = [level] { return level; };
    // Walkability comes from the level, so the number map may be empty.
    MrlMapData unused;
    // The only walkable cell is the start itself, 0 away, so no positive distance can be met.
    MrlPoint p = MrlUtil::getRandomWalkableTileWithDistance(4, 3, unused, {2, 1}, 20);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 1);
    // The area's scan stops at the walkable cell (7 asks); then every try
    // asks, and the distance must come down from 20 to 0: 50 + 20 tries.
    EXPECT_GE(level->movementAsked, 7 + 70);
}

TEST_F(MrlUtilMapTest, MapsOfTileNumbers) {
    MrlMapData m{{1, 2, 3, 4}, {5, 1, 1, 6}, {7, 1, 2, 8}, {9, 1, 1, 0}};
    MrlMapData clone = MrlUtil::cloneMap(m);
    EXPECT_EQ(clone, m);
    // The clone has rows of its own, so changing it leaves the source alone.
    clone[0][0] = 99;
    EXPECT_EQ(m[0][0], 1);

    MrlMapData dest(5, std::vector<int>(6, -1));
    MrlUtil::copyMap(m, dest);
    EXPECT_EQ(dest[3][3], 0);
    EXPECT_EQ(dest[3][4], -1);
    EXPECT_EQ(dest[4][0], -1);
    // Two rows can't take the four of the source, and copyMap throws.
    MrlMapData small(2, std::vector<int>(4, 0));
    EXPECT_THROW(MrlUtil::copyMap(m, small), std::invalid_argument);

    // Only the inner cells (1..2, 1..2) count: 1, 1, 1, 2.
    EXPECT_EQ(MrlUtil::countTiles(4, 4, m, {1}), 3);
    EXPECT_EQ(MrlUtil::countTiles(4, 4, m, {1, 2}), 4);
    // The skipped border follows the size passed in. With 40 x 40 only row 0 and column 0 are left
    // out, and rows 1..3 hold 2 + 1 + 2 ones.
    EXPECT_EQ(MrlUtil::countTiles(40, 40, m, {1}), 5); // no cells beyond the map
    MrlUtil::repalceAllTiles(4, 4, m, 1, 7);
    // The ones in the corner and in the bottom row are border cells and stay.
    EXPECT_EQ(m, (MrlMapData{{1, 2, 3, 4}, {5, 7, 7, 6}, {7, 7, 2, 8}, {9, 1, 1, 0}}));
}
