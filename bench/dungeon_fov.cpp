// The hero's view: the level's ring scan at the hero's radius against
// libtcod's symmetric shadowcasting on the same grid from the same cells.
#include "data/Configuration.h"
#include "data/Registery.h"
#include "dv/DvLevel.h"
#include "dv/DvObject.h"
#include "mirel/MrlGraphics.h"
#include "world/Player.h"

#include <benchmark/benchmark.h>
#include <libtcod/fov.h>

#include <numbers>
#include <random>

namespace {

constexpr int SIZE = 32;
// The hero's vision radius and the whole part the scan runs to.
constexpr double VISION = 4.77;
constexpr int RADIUS = 4;

// Rooms of 3 to 8 cells a side joined in order by L-shaped corridors, with
// a fixed seed: '#' wall, '.' floor.
std::vector<std::string> roomsGrid() {
    std::mt19937 rng(20240611);
    std::vector<std::string> grid(SIZE, std::string(SIZE, '#'));
    struct Room {
        int x, y, w, h;
    };
    std::vector<Room> rooms;
    for (int tries = 0; tries < 200 && rooms.size() < 9; ++tries) {
        Room r{0, 0, 3 + static_cast<int>(rng() % 6), 3 + static_cast<int>(rng() % 6)};
        r.x = 1 + static_cast<int>(rng() % (SIZE - r.w - 1));
        r.y = 1 + static_cast<int>(rng() % (SIZE - r.h - 1));
        bool apart = true;
        for (const Room& o : rooms)
            apart = apart && (r.x > o.x + o.w || o.x > r.x + r.w || r.y > o.y + o.h || o.y > r.y + r.h);
        if (!apart) continue;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                grid[y][x] = '.';
        if (!rooms.empty()) {
            const Room& p = rooms.back();
            int x = p.x + p.w / 2, y = p.y + p.h / 2;
            const int tx = r.x + r.w / 2, ty = r.y + r.h / 2;
            for (; x != tx; x += x < tx ? 1 : -1)
                grid[y][x] = '.';
            for (; y != ty; y += y < ty ? 1 : -1)
                grid[y][x] = '.';
        }
        rooms.push_back(r);
    }
    return grid;
}

mirel::MrlMapData numbers(const std::vector<std::string>& grid) {
    mirel::MrlMapData rows;
    for (const std::string& line : grid) {
        std::vector<int> row;
        for (char c : line)
            row.push_back(c == '#' ? 16 : 14);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::pair<int, int>> floorCells(const std::vector<std::string>& grid) {
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            if (grid[y][x] == '.') cells.emplace_back(x, y);
    return cells;
}

std::shared_ptr<dv::DvLevel> makeLevel(const std::vector<std::string>& grid) {
    mirel::MrlGraphics::resetStatics();
    mirel::MrlGraphics::setGameData(nullptr, 480, 320, 1);
    data::Configuration::tileSize = 16;
    data::Configuration::zoom = 2;
    auto level = std::make_shared<dv::DvLevel>(0);
    level->loadFloor(numbers(grid));
    return level;
}

void RingScan(benchmark::State& state) {
    const auto grid = roomsGrid();
    const auto cells = floorCells(grid);
    auto level = makeLevel(grid);
    size_t i = 0;
    for (auto _ : state) {
        const auto [x, y] = cells[i];
        i = i + 1 == cells.size() ? 0 : i + 1;
        level->updateFieldOfViewAtRange(nullptr, x, y, 1, RADIUS, -std::numbers::pi, std::numbers::pi);
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = static_cast<double>(cells.size());
    level->destroy();
}
BENCHMARK(RingScan);

void LibtcodSymmetricShadowcast(benchmark::State& state) {
    const auto grid = roomsGrid();
    const auto cells = floorCells(grid);
    TCOD_Map* map = TCOD_map_new(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            TCOD_map_set_properties(map, x, y, grid[y][x] == '.', grid[y][x] == '.');
    size_t i = 0;
    for (auto _ : state) {
        const auto [x, y] = cells[i];
        i = i + 1 == cells.size() ? 0 : i + 1;
        TCOD_map_compute_fov(map, x, y, RADIUS, true, FOV_SYMMETRIC_SHADOWCAST);
        benchmark::ClobberMemory();
    }
    TCOD_map_delete(map);
}
BENCHMARK(LibtcodSymmetricShadowcast);

// The whole view of a turn for comparison: the area's reset, the scan and
// the tint pass, with the hero stepping from cell to cell.
class Hero : public dv::DvObject, public dv::Player, public data::GamePlayer {
public:
    void moveToPixel(mirel::MrlState*, double, double) override {}
    void moveStop() override {}
    void attackOther(mirel::MrlState*, const std::shared_ptr<dv::GameObject>&) override {}
    void attackObject(mirel::MrlState*, const std::shared_ptr<dv::GameObject>&) override {}
    bool actInDirection(mirel::MrlState*, const mirel::MrlPoint&) override { return false; }
    double getVisionRadius() const override { return VISION; }
    std::shared_ptr<dv::Actor> getClosestEnemy(const mirel::MrlPoint*, bool) override { return nullptr; }
    void setFloorLabel(const std::string&) override {}
    void save(data::io::SaveGameIO&) override {}
};

void HeroView(benchmark::State& state) {
    const auto grid = roomsGrid();
    const auto cells = floorCells(grid);
    auto level = makeLevel(grid);
    auto hero = std::make_shared<Hero>();
    const auto pos = hero->getTilePos();
    size_t i = 0;
    for (auto _ : state) {
        pos->x = cells[i].first;
        pos->y = cells[i].second;
        i = i + 1 == cells.size() ? 0 : i + 1;
        level->updateFieldOfView(nullptr, hero);
        benchmark::ClobberMemory();
    }
    level->destroy();
}
BENCHMARK(HeroView);

} // namespace
