#include "astar/AStar.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using dv::AStar;
using dv::AStarHeap;
using dv::AStarNode;

namespace {

// A grid from rows of '.' (open) and '#' (blocked).
class Grid : public dv::IAStarSearchable {
public:
    explicit Grid(const std::vector<std::string>& rows)
        : w(static_cast<int>(rows[0].size())), h(static_cast<int>(rows.size())) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                nodes.emplace_back(x, y, rows[y][x] != '#');
    }
    int getWidth() const override { return w; }
    int getHeight() const override { return h; }
    AStarNode* getAStarNodes() override { return nodes.data(); }
    AStarNode& at(int x, int y) { return nodes[y * w + x]; }

    // Steps of the shortest route by breadth-first search; -1 when none.
    int shortest(int sx, int sy, int gx, int gy) {
        std::vector<int> dist(nodes.size(), -1);
        std::deque<int> queue{sy * w + sx};
        dist[queue.front()] = 0;
        while (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            const int x = i % w, y = i / w;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || !at(nx, ny).walkable) continue;
                if (dist[ny * w + nx] < 0) {
                    dist[ny * w + nx] = dist[i] + 1;
                    queue.push_back(ny * w + nx);
                }
            }
        }
        return dist[gy * w + gx];
    }

private:
    int w, h;
    std::vector<AStarNode> nodes;
};

// The route as tiles, checking that it is made of walkable unit steps.
std::vector<std::pair<int, int>> route(const AStarNode* start) {
    std::vector<std::pair<int, int>> out;
    for (const AStarNode* n = start; n; n = n->child) {
        if (!out.empty()) {
            const auto [px, py] = out.back();
            EXPECT_EQ(std::abs(n->x - px) + std::abs(n->y - py), 1) << "jump to " << n->x << "," << n->y;
            EXPECT_TRUE(n->walkable) << n->x << "," << n->y;
        }
        out.push_back({n->x, n->y});
        if (out.size() > 2000) break;
    }
    return out;
}

const std::vector<std::string> maze = {
    "..........", ".########.", ".#......#.", ".#.####.#.", ".#.#..#.#.",
    "...#..#...", "####..####", "..#....#..", "..#.##.#..", "..........",
};

class AStarTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Random::seed(7); }
    void TearDown() override { platform::Random::reseedFromEntropy(); }
};

// Against breadth-first search on a small maze: the route is as short, made
// of walkable unit steps, starts at the start node and ends with no child.
TEST_F(AStarTest, FindsShortestRoutesOrNone) {
    struct Case {
        const char* what;
        int sx, sy, gx, gy;
    };
    const Case cases[] = {
        {"same tile", 4, 4, 4, 4},       {"next tile", 0, 0, 1, 0},
        {"round the walls", 4, 4, 0, 0}, {"corner to corner", 0, 0, 9, 9},
        {"back again", 9, 9, 0, 0},      {"into the closed room", 0, 0, 2, 2},
        {"goal on a wall", 0, 0, 1, 1},  {"start on a wall is not tested", 1, 1, 0, 0},
    };
    Grid grid(maze);
    AStar search(grid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int best = grid.shortest(c.sx, c.sy, c.gx, c.gy);
        AStarNode* found = search.solve(c.sx, c.sy, c.gx, c.gy);
        if (best < 0) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_EQ(found, &grid.at(c.sx, c.sy));
        EXPECT_EQ(found->parent, nullptr);
        const auto steps = route(found);
        EXPECT_EQ(static_cast<int>(steps.size()) - 1, best);
        EXPECT_EQ(steps.back(), (std::pair{c.gx, c.gy}));
        EXPECT_EQ(grid.at(c.gx, c.gy).child, nullptr);
    }
}

// An unreachable goal: the whole region of the start is searched, nothing else,
// and the play goes on as if one number had been drawn for each of its tiles
// (a start on a wall spreads into the regions on both sides of it).
TEST_F(AStarTest, UnreachableGoalExpandsTheStartsRegionOnly) {
    Grid grid({"...#..", "...#..", "####.."});
    AStar search(grid);
    EXPECT_EQ(search.solve(0, 0, 5, 0), nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(grid.at(x, y).searchIdx == AStar::c_searchIndex, x < 3 && y < 2) << x << "," << y;
    // Tiles off the grid are never read.
    for (auto [sx, sy, gx, gy] : {std::tuple{-1, 0, 0, 0}, {0, 0, 6, 0}, {0, 3, 0, 0}, {0, 0, 0, -1}})
        EXPECT_EQ(search.solve(sx, sy, gx, gy), nullptr);

    struct Case {
        int sx, sy, gx, gy;
        uint64_t region;
    };
    for (const Case& c :
         {Case{0, 0, 5, 0, 6}, Case{5, 2, 1, 1, 6}, Case{0, 0, 3, 0, 6}, Case{3, 0, 0, 2, 13}}) {
        SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy << " to " << c.gx << "," << c.gy);
        platform::Random::seed(9);
        for (uint64_t i = 0; i < c.region; ++i)
            platform::Random::next();
        const double following = platform::Random::next();
        platform::Random::seed(9);
        const uint64_t before = platform::Random::draws();
        EXPECT_EQ(search.solve(c.sx, c.sy, c.gx, c.gy), nullptr);
        EXPECT_EQ(platform::Random::draws() - before, c.region);
        EXPECT_EQ(platform::Random::next(), following);
    }
}

// Stale values of an earlier search must not steer a later one, and equally
// short routes come out differently from search to search.
TEST_F(AStarTest, RepeatedSearchesStayShortestAndVary) {
    Grid grid({
        "......",
        "......",
        "..##..",
        "......",
        "......",
    });
    AStar search(grid);
    std::set<std::vector<std::pair<int, int>>> routes;
    const std::pair<int, int> ends[][2] = {
        {{0, 0}, {5, 4}}, {{5, 4}, {0, 0}}, {{2, 1}, {3, 3}}, {{5, 0}, {0, 4}}};
    for (int i = 0; i < 200; ++i) {
        const auto [from, to] = ends[i % 4];
        AStarNode* found = search.solve(from.first, from.second, to.first, to.second);
        ASSERT_NE(found, nullptr);
        const auto steps = route(found);
        ASSERT_EQ(static_cast<int>(steps.size()) - 1,
                  grid.shortest(from.first, from.second, to.first, to.second));
        ASSERT_EQ(steps.back(), to);
        if (i % 4 == 0) routes.insert(steps);
    }
    EXPECT_GT(routes.size(), 5u);
}

TEST_F(AStarTest, HeapKeepsTiesInPlace) {
    std::vector<AStarNode> n(4);
    for (int i = 0; i < 4; ++i)
        n[i].f = std::vector<int>{1, 3, 3, 9}[i];
    // An equal push stays below its parent.
    AStarHeap ties;
    ties.push(&n[1]);
    ties.push(&n[2]);
    EXPECT_EQ(ties.data(), (std::vector<AStarNode*>{&n[1], &n[2]}));
    AStarHeap heap;
    for (AStarNode& node : n)
        heap.push(&node);
    EXPECT_EQ(heap.data(), (std::vector<AStarNode*>{&n[0], &n[1], &n[2], &n[3]}));
    // The 9 sinks from the root past two equal children: the right one rises.
    EXPECT_EQ(heap.pop(), &n[0]);
    EXPECT_EQ(heap.data(), (std::vector<AStarNode*>{&n[2], &n[1], &n[3]}));

    // A node whose f went down in place keeps its slot but sinks and rises
    // by the new f.
    std::vector<AStarNode> m(3);
    AStarHeap lowered;
    for (int i = 0; i < 3; ++i) {
        m[i].f = std::vector<int>{5, 7, 8}[i];
        lowered.push(&m[i]);
    }
    m[2].f = 1;
    lowered.lowered(&m[2]);
    EXPECT_EQ(lowered.data(), (std::vector<AStarNode*>{&m[0], &m[1], &m[2]}));
    EXPECT_EQ(lowered.pop(), &m[0]);
    EXPECT_EQ(lowered.pop(), &m[2]);
    EXPECT_EQ(lowered.pop(), &m[1]);

    std::vector<AStarNode> many(300);
    for (size_t i = 0; i < many.size(); ++i) {
        many[i].f = static_cast<int>((i * 7919) % 61);
        heap.push(&many[i]);
    }
    int last = -1;
    while (!heap.empty()) {
        const int f = heap.pop()->f;
        ASSERT_LE(last, f);
        last = f;
    }
}

} // namespace
