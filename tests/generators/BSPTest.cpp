/*
 * Checks a generator of maps made of rooms, corridors and doors, first on whole maps over many
 * seeds, then step by step on small hand-made grids. Grids are indexed [y][x], while points, pairs
 * and rooms give x first. Tests that draw random numbers seed the shared source beforehand, so a
 * failing seed can be repeated. Door candidates are read from a grid whose passages are already
 * carved, and the doors are drawn from that list afterwards.
 */
#include "generators/BSP.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

using dv::BSP;
using dv::Corridor;
using dv::Point;
using dv::Room;
using mirel::MrlMapData;

namespace {

// The three values must differ, as the checks tell walls, floor and doors apart by the cell value
// alone.
constexpr int W = 9, F = 3, D = 10;

// The random source is shared by the tests in this program, so a fixed seed would otherwise carry
// over into the next one.
class BSPTest : public ::testing::Test {
protected:
    void TearDown() override { platform::Random::reseedFromEntropy(); }
};

// Rows of 'W', 'F' and 'D' to a grid of the game's values.
MrlMapData gridOf(const std::vector<std::string>& rows) {
    // Any letter other than 'W' and 'F' becomes a door. Rows keep their own lengths, which the
    // short-row check needs.
    MrlMapData g;
    for (const std::string& row : rows) {
        std::vector<int> cells;
        for (char c : row)
            cells.push_back(c == 'W' ? W : c == 'F' ? F : D);
        g.push_back(cells);
    }
    return g;
}

// Gives x first although the grid is read as [y][x]. A set makes the comparison independent of the
// order in which cells were carved.
std::set<std::pair<int, int>> cellsHolding(const MrlMapData& g, int value) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < static_cast<int>(g.size()); ++y)
        for (int x = 0; x < static_cast<int>(g[y].size()); ++x)
            if (g[y][x] == value) out.insert({x, y});
    return out;
}

// The passage-mouth shapes, top row first ('.' anything).
const char* const mouths[4][3] = {
    {".F.", "WFW", "FFF"},
    {"FFF", "WFW", ".F."},
    {"FW.", "FFF", "FW."},
    {".WF", "FFF", ".WF"},
};

// The point is the centre of a 3 x 3 window. The limits keep two cells free to the right and
// below, though the window reaches just one, so on a 7 x 7 grid the centres run from 1 to 4.
bool isMouth(const MrlMapData& g, int cx, int cy) {
    if (cx < 1 || cy < 1 || cy + 2 >= static_cast<int>(g.size()) || cx + 2 >= static_cast<int>(g[0].size()))
        return false;
    for (const auto& m : mouths) {
        bool ok = true;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const char want = m[r][c];
                const int cell = g[cy - 1 + r][cx - 1 + c];
                // A door cell is neither 'W' nor 'F' and fails both, so doors must be turned back
                // to floor before a finished map is tested.
                if ((want == 'W' && cell != W) || (want == 'F' && cell != F)) ok = false;
            }
        if (ok) return true;
    }
    return false;
}

TEST_F(BSPTest, FloorsKeepTheirShapeOverAThousandSeeds) {
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        platform::Random::seed(seed);
        const BSP::Layout floor = BSP::generate(32, 32, W, F, D);
        const MrlMapData& g = floor.grid;
        ASSERT_EQ(g.size(), 32u);
        for (const auto& row : g) {
            ASSERT_EQ(row.size(), 32u);
            for (int v : row)
                ASSERT_TRUE(v == W || v == F || v == D) << v;
        }
        for (int i = 0; i < 32; ++i)
            for (int edge : {0, 30, 31}) {
                ASSERT_EQ(g[edge][i], W) << "row " << edge;
                ASSERT_EQ(g[i][edge], W) << "column " << edge;
            }

        // Rooms: 3 to 9 cells each way, inside the inner area, floor
        // throughout, and a wall line between any two.
        const auto& rooms = floor.rooms;
        ASSERT_GE(rooms.size(), 2u);
        for (size_t i = 0; i < rooms.size(); ++i) {
            const Room& r = rooms[i];
            ASSERT_GE(r.getWidth(), 3);
            ASSERT_LE(r.getWidth(), 9);
            ASSERT_GE(r.getHeight(), 3);
            ASSERT_LE(r.getHeight(), 9);
            ASSERT_GE(r.x0, 1);
            ASSERT_GE(r.y0, 1);
            ASSERT_LE(r.x1, 30);
            ASSERT_LE(r.y1, 30);
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x)
                    ASSERT_EQ(g[y][x], F);
            for (size_t j = i + 1; j < rooms.size(); ++j) {
                const Room& o = rooms[j];
                // The ends are exclusive, so the strict comparison leaves a line between rooms: if
                // one ends at x1 = 4, the next may start at 5, with column 4 between them, but not
                // at 4.
                ASSERT_TRUE(r.x1 < o.x0 || o.x1 < r.x0 || r.y1 < o.y0 || o.y1 < r.y0)
                    << "rooms " << i << " and " << j << " touch";
            }
        }

        // Corridors: one per split, then half the rooms (rounded up) more,
        // each toward a different room below and right of its first.
        ASSERT_EQ(floor.splitCorridors, rooms.size() - 1);
        // Integer division rounds up here: 5 rooms have 4 split corridors and (5 + 1) / 2 = 3
        // more, 7 in all.
        ASSERT_EQ(floor.corridors.size() - floor.splitCorridors, (rooms.size() + 1) / 2);
        for (size_t i = floor.splitCorridors; i < floor.corridors.size(); ++i) {
            const Corridor& c = floor.corridors[i];
            ASSERT_FALSE(c.r0 == c.r1);
            // Equal coordinates are allowed, so a corridor may run straight across or straight
            // down.
            ASSERT_LE(c.r0.getCenter().x, c.r1.getCenter().x);
            ASSERT_LE(c.r0.getCenter().y, c.r1.getCenter().y);
        }

        // Every floor and door cell reaches every other.
        auto open = cellsHolding(g, F);
        const auto doors = cellsHolding(g, D);
        open.insert(doors.begin(), doors.end());
        // A flood fill from the first open cell. The set cannot be empty, because at least two
        // rooms full of floor were checked above.
        std::set<std::pair<int, int>> seen{*open.begin()};
        std::deque<std::pair<int, int>> queue{*open.begin()};
        while (!queue.empty()) {
            auto [x, y] = queue.front();
            queue.pop_front();
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                std::pair<int, int> n{x + dx, y + dy};
                // insert reports true only the first time, so a cell is queued once and the loop
                // ends.
                if (open.count(n) && seen.insert(n).second) queue.push_back(n);
            }
        }
        // Only open cells enter seen, so equal sizes mean equal sets.
        ASSERT_EQ(seen.size(), open.size());

        // Doors: only at passage mouths, never side by side; and every mouth
        // has a door on it or beside it.
        MrlMapData before = g;
        // Puts back the floor under the doors, because the mouth shapes ask for floor in the
        // middle.
        for (auto [x, y] : doors)
            before[y][x] = F;
        for (auto [x, y] : doors) {
            ASSERT_TRUE(isMouth(before, x, y)) << "door at " << x << "," << y;
            // countAdjunct takes the row first, while isMouth takes x first.
            ASSERT_EQ(BSP::countAdjunct(g, y, x, D), 0) << "door at " << x << "," << y;
        }
        // 1 to 29 is exactly the range of centres that isMouth accepts on a 32 x 32 grid.
        for (int y = 1; y < 30; ++y)
            for (int x = 1; x < 30; ++x) {
                if (!isMouth(before, x, y)) continue;
                // A mouth may stay open only when a neighbouring cell has a door, since two doors
                // may not stand side by side.
                ASSERT_TRUE(g[y][x] == D || BSP::countAdjunct(g, y, x, D) > 0) << x << "," << y;
            }
    }
}

TEST_F(BSPTest, RoomCentresRoundHalvesUp) {
    // The braces give x0, y0, x1, y1. This room is 3 by 3, and half of 3 rounds up to 2, so the
    // centre is 1 + 2 = 3 down and 4 + 2 = 6 across.
    EXPECT_EQ((Room{4, 1, 7, 4}.getCenter()), (Point{6, 3}));
    EXPECT_EQ((Room{4, 2, 8, 11}.getCenter()), (Point{6, 7}));
    EXPECT_EQ((Room{0, 0, 9, 8}.getCenter()), (Point{5, 4}));
    // Halves of negative extents round up too: -1.5 to -1, -1 stays.
    EXPECT_EQ((Room{5, 5, 2, 3}.getCenter()), (Point{4, 4}));
}

// A corridor walks its main axis from r0's centre, one line before it, and
// turns toward r1's line halfway; only wall cells change.
TEST_F(BSPTest, CorridorsTurnHalfwayAlongTheirMainAxis) {
    struct Case {
        const char* what;
        Room r0, r1;
        std::set<std::pair<int, int>> carved;
    };
    // In the first case the centres are (3, 3) and (8, 5). The path runs along row 2 from x = 3,
    // drops at x = 5 to row 5 and stops at x = 7, one short of the second centre. The downward
    // case does the same with the axes swapped, starting in column 2.
    const Case cases[] = {
        {"across, dx 5: turns at the third column",
         {1, 1, 4, 4},
         {6, 3, 10, 7},
         {{3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {6, 5}, {7, 5}}},
        {"across, dx 4, dy 0: no turn", {1, 1, 4, 4}, {5, 1, 8, 4}, {{3, 2}, {4, 2}, {5, 2}, {6, 2}}},
        {"down, dy 4: turns at the second row",
         {1, 1, 4, 4},
         {2, 5, 6, 9},
         {{2, 3}, {2, 4}, {3, 4}, {4, 4}, {4, 5}, {4, 6}}},
        {"across, dx 5, dy -4: turns up at the third column",
         {1, 5, 4, 8},
         {6, 1, 10, 5},
         {{3, 6}, {4, 6}, {5, 6}, {5, 5}, {5, 4}, {5, 3}, {6, 3}, {7, 3}}},
        {"back to the left: nothing is carved", {6, 3, 10, 7}, {1, 1, 4, 4}, {}},
        {"past the grid's right edge: cut off there",
         {1, 1, 4, 4},
         {12, 1, 16, 4},
         {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}, {11, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rooms are not drawn, so the grid is solid wall and each floor cell found comes from
        // the corridor, even where it runs inside a room.
        MrlMapData g(12, std::vector<int>(12, W));
        BSP::drawCorridor(g, {c.r0, c.r1}, W, F);
        EXPECT_EQ(cellsHolding(g, F), c.carved);
    }
    // A door already on the path stays a door.
    MrlMapData g(12, std::vector<int>(12, W));
    // This cell lies on the straight path of the \"dy 0\" case, which covers x = 3 to 6 in row 2.
    g[2][4] = D;
    BSP::drawCorridor(g, {{1, 1, 4, 4}, {5, 1, 8, 4}}, W, F);
    EXPECT_EQ(g[2][4], D);
    EXPECT_EQ(g[2][5], F);
}

TEST_F(BSPTest, DoorCandidatesComeFromTheFourMouthShapes) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<Point> candidates;
    };
    // Candidates are listed shape by shape, not in reading order: in the two-cell passage the
    // first shape finds (3, 3) before the second finds (3, 2). The spare wall rows and columns
    // give the window the room it needs below and to the right.
    const Case cases[] = {
        {"passage from above",
         {"WWWWWWW", "WWWFWWW", "WWWFWWW", "WFFFFFW", "WFFFFFW", "WWWWWWW", "WWWWWWW"},
         {{3, 2}}},
        {"passage going down", {"WWWWWWW", "WFFFFFW", "WWWFWWW", "WWWFWWW", "WWWWWWW", "WWWWWWW"}, {{3, 2}}},
        {"passage going right", {"WWWWWW", "WFWWWW", "WFFFWW", "WFWWWW", "WWWWWW", "WWWWWW"}, {{2, 2}}},
        {"passage from the left", {"WWWWWW", "WWWFWW", "FFFFWW", "WWWFWW", "WWWWWW", "WWWWWW"}, {{2, 2}}},
        {"one cell between two rows: found by both",
         {"WWWWWWW", "WFFFFFW", "WWWFWWW", "WFFFFFW", "WWWWWWW", "WWWWWWW"},
         {{3, 2}, {3, 2}}},
        {"two-cell passage: one mouth each end",
         {"WWWWWWW", "WFFFFFW", "WWWFWWW", "WWWFWWW", "WFFFFFW", "WWWWWWW", "WWWWWWW"},
         {{3, 3}, {3, 2}}},
        {"a room's own edge is no mouth", {"WWWWWW", "WFFFWW", "WFFFWW", "WFFFWW", "WWWWWW", "WWWWWW"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The vectors must agree in order and in repeats, because the order decides which of two
        // neighbouring doors is drawn.
        EXPECT_EQ(BSP::createDoors(gridOf(c.rows), W, F), c.candidates);
    }
}

TEST_F(BSPTest, NeighbouringCandidatesGiveOneDoorTheEarlierOne) {
    MrlMapData g = gridOf({"WWWWWWW", "WFFFFFW", "WWWFWWW", "WWWFWWW", "WFFFFFW", "WWWWWWW", "WWWWWWW"});
    // The candidates are (3, 3) and then (3, 2). The first becomes a door, and the second is
    // skipped because it now has a door beside it, so \"earlier\" means earlier in the list.
    BSP::drawDoors(g, BSP::createDoors(g, W, F), D);
    EXPECT_EQ(cellsHolding(g, D), (std::set<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(g[2][3], F);
}

TEST_F(BSPTest, NeighbourCountStaysInsideTheGrid) {
    const MrlMapData g = gridOf({"DFD", "FDF", "DFD"});
    // Only the four straight neighbours count, not the cell itself or the diagonals: (2, 2) is a
    // door with another door diagonally next to it, yet its door count is 0.
    EXPECT_EQ(BSP::countAdjunct(g, 0, 0, F), 2);
    EXPECT_EQ(BSP::countAdjunct(g, 1, 1, F), 4);
    EXPECT_EQ(BSP::countAdjunct(g, 2, 2, D), 0);
    EXPECT_EQ(BSP::countAdjunct(g, 0, 1, D), 3);
    // Windows never reach past a short row.
    EXPECT_TRUE(BSP::createDoors(gridOf({"WWWWWW", "WWWFWW", "FFFFWW", "WWW", "WWWWWW"}), W, F).empty());
}

TEST_F(BSPTest, ExtraCorridorSearchEndsWhenNoPairCanBeJoined) {
    // The centres are (3, 5) and (8, 3). The second is to the right of the first but above it, so
    // neither order gives a corridor going right and down.
    const Room topLeftTall{1, 1, 4, 8}, rightLow{6, 1, 9, 4};
    platform::Random::seed(3);
    // A corridor is asked for but none is possible; the search has to give up with an empty list
    // instead of trying for ever.
    EXPECT_TRUE(BSP::getRandomCorridors({topLeftTall}, 1).empty());
    EXPECT_TRUE(BSP::getRandomCorridors({topLeftTall, rightLow}, 1).empty());
    EXPECT_TRUE(BSP::getRandomCorridors({}, 0).empty());

    const Room below{2, 10, 5, 13};
    // The new room's centre is (4, 12), which only the tall room's centre can reach. The four
    // corridors asked for therefore repeat one pair.
    const auto found = BSP::getRandomCorridors({topLeftTall, rightLow, below}, 4);
    ASSERT_EQ(found.size(), 4u);
    for (const Corridor& c : found) {
        EXPECT_TRUE(BSP::isValidCorridor(c.r0, c.r1));
        EXPECT_FALSE(c.r1 == rightLow); // the only room no other one may reach
    }
}

// On a 13 x 13 map a cut sometimes leaves one room; such a partition is drawn
// anew. A map that only ever holds one room is refused, one with none is walls.
TEST_F(BSPTest, PartitionsThatCannotBeJoinedAreDrawnAgain) {
    // Counts the seeds whose first partition has fewer than two rooms.
    int lonely = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        platform::Random::seed(seed);
        std::vector<Corridor> unused;
        if (BSP::createRoomsInArea(1, 1, 11, 11, unused).size() < 2) ++lonely;
        // Seeded again, so that generate draws from the same random numbers as the partition just
        // counted.
        platform::Random::seed(seed);
        const BSP::Layout floor = BSP::generate(13, 13, W, F, D);
        ASSERT_GE(floor.rooms.size(), 2u) << "seed " << seed;
        EXPECT_EQ(floor.corridors.size() - floor.splitCorridors, (floor.rooms.size() + 1) / 2);
    }
    // Without such seeds the loop would pass without ever reaching the case it is meant to cover.
    EXPECT_GT(lonely, 0);

    // Too small for two rooms, so drawing again can never help and the call has to throw.
    EXPECT_THROW(BSP::generate(10, 10, W, F, D), std::runtime_error);
    const MrlMapData walls = BSP::getBSPMap(4, 4, W, F, D);
    // 4 x 4 cells, so 16 walls means that nothing was carved.
    EXPECT_EQ(cellsHolding(walls, W).size(), 16u);
}

} // namespace
