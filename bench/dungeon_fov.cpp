// The hero's view as turns compute it, along a walk over freshly generated
// floors: each iteration builds a new game on the next floor (untimed), then walks the hero from the start to
// the stairs a step at a time and times only the views, on the thread's CPU clock. Both walk the same sixteen
// floors, ten times over.
//   HeroViewWalk: the game's view, the entry point a turn calls (the area's
//     reset, the ring scan with its first-sight draws, the tinting and
//     sight states).
//   LibtcodViewWalk: the reference, on the same floors and walk: the same
//     reset, libtcod's symmetric shadowcasting at the same radius, the same
//     first-sight draws for every cell it lights, the same tinting.
#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/StatsFileEmbed.h"
#include "dv/DvGame.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "dv/DvWorld.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreMemory.h"
#include "platform/Tweener.h"
#include "world/Level.h"

#include <benchmark/benchmark.h>
#include <libtcod/fov.h>

#include <ctime>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<mirel::MrlState> screen;

void setUp() {
    platform::LocalStore::install(std::make_shared<platform::LocalStoreMemory>());
    mirel::MrlGraphics::setGameData(nullptr, 480, 320, 1);
    data::Configuration::tileSize = 16;
    data::Configuration::zoom = 2;
    data::StatsFileEmbed::loadEmbeddedFiles();
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The floor's search grid with its closed doors passable: the hero opens
// them on the way.
class DoorsOpenGrid : public dv::IAStarSearchable {
public:
    explicit DoorsOpenGrid(dv::Level& level) : _level(level), _nodes(level.aStarNodes) {
        for (auto& node : _nodes)
            if (const auto* tile = level.getGameTile(node.x, node.y); tile && tile->isDoor)
                node.walkable = true;
    }
    int getWidth() const override { return _level.widthInTiles; }
    int getHeight() const override { return _level.heightInTiles; }
    dv::AStarNode* getAStarNodes() override { return _nodes.data(); }

private:
    dv::Level& _level;
    std::vector<dv::AStarNode> _nodes;
};

constexpr int FLOORS = 16;

// A new game on floor `game % 8` of its own seed, the hero on the start,
// and the way from there to the stairs (the start excluded).
std::vector<mirel::MrlPoint> newWalk(int game) {
    dv::DvGame::endGame();
    if (screen) screen->destroy();
    screen = std::make_shared<mirel::MrlState>();
    screen->create();
    mirel::MrlGraphics::_state = screen.get();
    dv::DvGame::newGame("FIGHTER", screen.get(), game % 8, 1000 + static_cast<uint32_t>(game % FLOORS));
    platform::Tweener::shared().update(0);
    auto level = dv::DvGame::world()->getLevel();
    const mirel::MrlPoint from = *dv::DvGame::hero()->getTilePos();
    mirel::MrlPoint to = from;
    for (int ty = 0; ty < level->heightInTiles; ++ty)
        for (int tx = 0; tx < level->widthInTiles; ++tx)
            if (const auto* tile = level->getGameTile(tx, ty); tile && tile->isStairs)
                to = mirel::MrlPoint(tx, ty);
    DoorsOpenGrid grid(*level);
    dv::AStar search(grid);
    std::vector<mirel::MrlPoint> walk;
    const dv::AStarNode* node = search.solve(static_cast<int>(from.x), static_cast<int>(from.y),
                                             static_cast<int>(to.x), static_cast<int>(to.y));
    for (node = node ? node->child : nullptr; node; node = node->child)
        walk.emplace_back(node->x, node->y);
    return walk;
}

// The hero steps onto the next tile of the walk, opening a closed door
// first as the play screen does.
void stepTo(dv::DvLevel& level, dv::DvPlayer& hero, const mirel::MrlPoint& at) {
    const int tx = static_cast<int>(at.x), ty = static_cast<int>(at.y);
    if (auto* tile = level.getGameTile(tx, ty); tile && tile->isDoor && tile->blocksMovement) {
        level.updateTileGraphic(tx, ty, dv::DvLevel::paletteTile(level.index, "door_open"));
        level.updateWalkable(tx, ty);
    }
    hero.setTilePos(tx, ty);
}

// The view of a walk's step, either the game's or the reference's; returns
// the CPU seconds it took.
using View = double (*)(dv::DvLevel& level, const std::shared_ptr<dv::DvPlayer>& hero, TCOD_Map* map);

void walkFloors(benchmark::State& state, View view) {
    setUp();
    int game = 0;
    long steps = 0;
    for (auto _ : state) {
        const auto walk = newWalk(game++);
        auto level = dv::DvGame::world()->getLevel();
        auto hero = dv::DvGame::hero();
        TCOD_Map* map = TCOD_map_new(level->widthInTiles, level->heightInTiles);
        double seconds = 0;
        for (const mirel::MrlPoint& at : walk) {
            stepTo(*level, *hero, at);
            for (int ty = 0; ty < level->heightInTiles; ++ty)
                for (int tx = 0; tx < level->widthInTiles; ++tx)
                    TCOD_map_set_properties(map, tx, ty, !level->isBlockingView(tx, ty),
                                            !level->isBlockingMovement(tx, ty, false));
            seconds += view(*level, hero, map);
            ++steps;
        }
        TCOD_map_delete(map);
        state.SetIterationTime(seconds);
    }
    state.counters["steps/walk"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    state.counters["us/step"] = benchmark::Counter(static_cast<double>(steps),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    dv::DvGame::endGame();
    screen->destroy();
    screen.reset();
}

double gameView(dv::DvLevel& level, const std::shared_ptr<dv::DvPlayer>&, TCOD_Map*) {
    const double start = threadCpuSeconds();
    level.updateFieldOfView(screen.get());
    benchmark::ClobberMemory();
    return threadCpuSeconds() - start;
}

double libtcodView(dv::DvLevel& level, const std::shared_ptr<dv::DvPlayer>&, TCOD_Map* map) {
    const double start = threadCpuSeconds();
    if (const auto area = level.beginView()) {
        const int cx = static_cast<int>(area->px), cy = static_cast<int>(area->py);
        const int radius = static_cast<int>(area->radius);
        TCOD_map_compute_fov(map, cx, cy, radius, true, FOV_SYMMETRIC_SHADOWCAST);
        for (int ty = area->top; ty < area->bottom; ++ty)
            for (int tx = area->left; tx < area->right; ++tx)
                if (TCOD_map_is_in_fov(map, tx, ty)) {
                    const mirel::MrlPoint cell(tx, ty);
                    dv::Level::firstSeen(screen.get(), &level, &cell, mirel::Visibility::IN_SIGHT, 1);
                }
        level.endView(*area);
    }
    benchmark::ClobberMemory();
    return threadCpuSeconds() - start;
}

void HeroViewWalk(benchmark::State& state) {
    walkFloors(state, gameView);
}
BENCHMARK(HeroViewWalk)->UseManualTime()->Iterations(10 * FLOORS)->Unit(benchmark::kMicrosecond);

void LibtcodViewWalk(benchmark::State& state) {
    walkFloors(state, libtcodView);
}
BENCHMARK(LibtcodViewWalk)->UseManualTime()->Iterations(10 * FLOORS)->Unit(benchmark::kMicrosecond);

} // namespace
