// Dungeon figures, each beside a reference measured in the same run; a summary
// of medians and ratios is printed at the end.
#include "astar/AStar.h"
#include "generators/BSP.h"
#include "platform/Random.h"

#include "Medians.h"

#include <benchmark/benchmark.h>
#include <libtcod/bsp.h>
#include <libtcod/fov.h>
#include <libtcod/mersenne.h>
#include <libtcod/path.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

using dv::AStar;
using dv::AStarNode;
using dv::BSP;

namespace {

constexpr int Size = 32, Wall = 9, Floor = 3, Door = 10;

bool walkable(int cell) {
    return cell == Floor || cell == Door;
}

// A generated floor as a search grid, with two cells far apart on it.
class SearchFloor : public dv::IAStarSearchable {
public:
    explicit SearchFloor(uint64_t seed) {
        platform::Random::seed(seed);
        grid = BSP::getBSPMap(Size, Size, Wall, Floor, Door);
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                nodes.emplace_back(x, y, walkable(grid[y][x]));
        int first = 0;
        while (!nodes[first].walkable)
            ++first;
        from = farthest(first);
        to = farthest(from);
    }
    int getWidth() const override { return Size; }
    int getHeight() const override { return Size; }
    AStarNode* getAStarNodes() override { return nodes.data(); }

    mirel::MrlMapData grid;
    std::vector<AStarNode> nodes;
    int from = 0, to = 0;

private:
    int farthest(int start) const {
        std::vector<int> dist(nodes.size(), -1);
        std::deque<int> queue{start};
        dist[start] = 0;
        int last = start;
        while (!queue.empty()) {
            last = queue.front();
            queue.pop_front();
            const int x = last % Size, y = last / Size;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= Size || ny >= Size) continue;
                const int n = ny * Size + nx;
                if (nodes[n].walkable && dist[n] < 0) {
                    dist[n] = dist[last] + 1;
                    queue.push_back(n);
                }
            }
        }
        return last;
    }
};

std::vector<SearchFloor>& floors() {
    static std::vector<SearchFloor> all = [] {
        std::vector<SearchFloor> out;
        for (uint64_t seed = 1; seed <= 16; ++seed)
            out.emplace_back(seed);
        return out;
    }();
    return all;
}

// A floor's layout from the partition generator without its doors: the
// partition, a room in every leaf, the corridors joining the halves of
// every split and the extra ones between random rooms, all drawn.
void BM_FloorLayout(benchmark::State& state) {
    platform::Random::seed(42);
    double rooms = 0, corridors = 0;
    for (auto _ : state) {
        auto layout = BSP::layOut(Size, Size, Wall, Floor);
        rooms += static_cast<double>(layout.rooms.size());
        corridors += static_cast<double>(layout.corridors.size());
        benchmark::DoNotOptimize(layout.grid.data());
    }
    state.counters["rooms"] = benchmark::Counter(rooms, benchmark::Counter::kAvgIterations);
    state.counters["corridors"] = benchmark::Counter(corridors, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FloorLayout)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The doors of a laid-out floor, apart: the passage-mouth scan and the
// doors drawn, floor after floor of sixteen (each restored first).
void BM_FloorDoors(benchmark::State& state) {
    platform::Random::seed(42);
    std::vector<mirel::MrlMapData> laid;
    for (int i = 0; i < 16; ++i)
        laid.push_back(BSP::layOut(Size, Size, Wall, Floor).grid);
    mirel::MrlMapData grid = laid.front();
    size_t i = 0;
    for (auto _ : state) {
        grid = laid[i];
        i = (i + 1) % laid.size();
        BSP::drawDoors(grid, BSP::createDoors(grid, Wall, Floor), Door);
        benchmark::DoNotOptimize(grid.data());
    }
}
BENCHMARK(BM_FloorDoors)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The whole floor map as the game builds it, doors included.
void BM_GenerateFloor(benchmark::State& state) {
    platform::Random::seed(42);
    for (auto _ : state) {
        auto grid = BSP::getBSPMap(Size, Size, Wall, Floor, Door);
        benchmark::DoNotOptimize(grid.data());
    }
}
BENCHMARK(BM_GenerateFloor)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Reference for the layout: libtcod's partition of the same area (29 x 29
// inside a wall of one), a room in the top-left corner of every leaf, the
// centres of the two halves of every split joined by an L-shaped corridor,
// and as many extra corridors between random rooms as the game draws (half
// the rooms). Its smallest part is chosen so that a map has as many rooms
// and corridors as the game's on average (the counters show both:
// 21.1 rooms and 30.9 corridors against 20.3 and 29.8, within 4 %).
struct TcodDig {
    TCOD_random_t rng;
    mirel::MrlMapData* grid;
    std::vector<std::pair<int, int>> centres;
    int corridors = 0;
};

constexpr int TcodSmallestPart = 5;

void dig(mirel::MrlMapData& grid, int x0, int y0, int x1, int y1) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            grid[y][x] = Floor;
}

void digCorridor(TcodDig& d, int x0, int y0, int x1, int y1) {
    dig(*d.grid, x0, y0, x1, y0);
    dig(*d.grid, x1, y0, x1, y1);
    ++d.corridors;
}

bool tcodVisit(TCOD_bsp_t* node, void* data) {
    auto& d = *static_cast<TcodDig*>(data);
    if (TCOD_bsp_is_leaf(node)) {
        const int w = TCOD_random_get_int(d.rng, std::max(3, node->w / 3), node->w - 1);
        const int h = TCOD_random_get_int(d.rng, std::max(3, node->h / 3), node->h - 1);
        dig(*d.grid, node->x, node->y, node->x + w - 1, node->y + h - 1);
        d.centres.emplace_back(node->x + w / 2, node->y + h / 2);
    } else {
        TCOD_bsp_t* l = TCOD_bsp_left(node);
        TCOD_bsp_t* r = TCOD_bsp_right(node);
        digCorridor(d, l->x + l->w / 2, l->y + l->h / 2, r->x + r->w / 2, r->y + r->h / 2);
    }
    return true;
}

void BM_FloorLayoutTcod(benchmark::State& state) {
    TcodDig d{TCOD_random_new_from_seed(TCOD_RNG_MT, 42), nullptr, {}, 0};
    double rooms = 0, corridors = 0;
    for (auto _ : state) {
        mirel::MrlMapData grid(Size, std::vector<int>(Size, Wall));
        d.grid = &grid;
        d.centres.clear();
        d.corridors = 0;
        TCOD_bsp_t* root = TCOD_bsp_new_with_size(1, 1, Size - 3, Size - 3);
        TCOD_bsp_split_recursive(root, d.rng, 8, TcodSmallestPart, TcodSmallestPart, 1.5f, 1.5f);
        TCOD_bsp_traverse_inverted_level_order(root, tcodVisit, &d);
        TCOD_bsp_delete(root);
        const int n = static_cast<int>(d.centres.size());
        for (int extra = (n + 1) / 2; extra > 0 && n > 1; --extra) {
            const auto [x0, y0] = d.centres[TCOD_random_get_int(d.rng, 0, n - 1)];
            const auto [x1, y1] = d.centres[TCOD_random_get_int(d.rng, 0, n - 1)];
            digCorridor(d, x0, y0, x1, y1);
        }
        rooms += n;
        corridors += d.corridors;
        benchmark::DoNotOptimize(grid.data());
    }
    TCOD_random_delete(d.rng);
    state.counters["rooms"] = benchmark::Counter(rooms, benchmark::Counter::kAvgIterations);
    state.counters["corridors"] = benchmark::Counter(corridors, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FloorLayoutTcod)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A search between two far-apart cells of a generated floor, floor after floor.
void BM_PathAcrossFloor(benchmark::State& state) {
    auto& all = floors();
    std::vector<AStar> searches;
    for (SearchFloor& f : all)
        searches.emplace_back(f);
    size_t i = 0, steps = 0;
    for (auto _ : state) {
        SearchFloor& f = all[i];
        AStarNode* path = searches[i].solve(f.from % Size, f.from / Size, f.to % Size, f.to / Size);
        for (; path && path->child; path = path->child)
            ++steps;
        i = (i + 1) % all.size();
    }
    benchmark::DoNotOptimize(steps);
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PathAcrossFloor)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Reference: libtcod's A* on the same grids and cells, diagonal moves off.
void BM_PathAcrossFloorTcod(benchmark::State& state) {
    auto& all = floors();
    std::vector<TCOD_Map*> maps;
    std::vector<TCOD_path_t> paths;
    for (SearchFloor& f : all) {
        TCOD_Map* m = TCOD_map_new(Size, Size);
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                TCOD_map_set_properties(m, x, y, walkable(f.grid[y][x]), walkable(f.grid[y][x]));
        maps.push_back(m);
        paths.push_back(TCOD_path_new_using_map(m, 0.0f));
    }
    size_t i = 0, steps = 0;
    for (auto _ : state) {
        SearchFloor& f = all[i];
        if (TCOD_path_compute(paths[i], f.from % Size, f.from / Size, f.to % Size, f.to / Size))
            steps += static_cast<size_t>(TCOD_path_size(paths[i]));
        i = (i + 1) % all.size();
    }
    benchmark::DoNotOptimize(steps);
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    for (TCOD_path_t p : paths)
        TCOD_path_delete(p);
    for (TCOD_Map* m : maps)
        TCOD_map_delete(m);
}
BENCHMARK(BM_PathAcrossFloorTcod)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

struct Figure {
    const char* what;
    const char* ours;
    const char* reference;
    double limitUs;    // at most this median, when above 0
    double limitRatio; // at most this ratio to the reference, when above 0
};

const Figure figures[] = {
    {"floor layout (partition, rooms, corridors)", "BM_FloorLayout", "BM_FloorLayoutTcod", 0, 1.0},
    {"path search across a floor", "BM_PathAcrossFloor", "BM_PathAcrossFloorTcod", 0, 1.0},
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-44s %12s %12s %8s  target\n", "figure (medians of CPU time)", "ours us", "reference us",
                "ratio");
    for (const Figure& f : figures) {
        auto ours = reporter.medians.find(f.ours), ref = reporter.medians.find(f.reference);
        if (ours == reporter.medians.end() || ref == reporter.medians.end()) continue;
        const double ratio = ours->second / ref->second;
        std::string target;
        if (f.limitUs > 0) target += "median <= " + std::to_string(static_cast<int>(f.limitUs)) + " us";
        if (f.limitRatio > 0) target += "ratio <= " + std::to_string(f.limitRatio).substr(0, 3);
        const bool met =
            (f.limitUs <= 0 || ours->second <= f.limitUs) && (f.limitRatio <= 0 || ratio <= f.limitRatio);
        std::printf("%-44s %12.2f %12.2f %8.3f  %s: %s\n", f.what, ours->second, ref->second, ratio,
                    target.c_str(), met ? "met" : "MISSED");
    }
    // The game's own parts without a reference.
    for (const auto& [what, name] : {std::pair{"floor doors (scan and draw), apart", "BM_FloorDoors"},
                                     std::pair{"whole floor map, doors included", "BM_GenerateFloor"}})
        if (auto ours = reporter.medians.find(name); ours != reporter.medians.end())
            std::printf("%-44s %12.2f\n", what, ours->second);
    benchmark::Shutdown();
    return 0;
}
