#include "mirel/MrlGraphics.h"
#include "mirel/MrlTilemap.h"

#include <benchmark/benchmark.h>

using namespace mirel;

namespace {

// 16-pixel tiles, 8 per row, 4 rows; loaded at scale 2 as the game's level does.
MrlImageClass sheet() {
    return {"dv.BenchTiles", [] {
                auto b = platform::Bitmap::create(128, 64, true, 0);
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 128; ++x)
                        b->setPixel32(x, y, 0xFF000000u | uint32_t((x * 7) << 16 | (y * 5) << 8 | (x ^ y)));
                return b;
            }};
}

MrlImageClass decorations() {
    return {"dv.BenchDecorations", [] {
                auto b = platform::Bitmap::create(160, 32, true, 0);
                for (int y = 0; y < 32; y += 3)
                    for (int x = 0; x < 160; x += 2)
                        b->setPixel32(x, y, 0xC0FFFFFFu);
                return b;
            }};
}

// A 32 x 32 map behind a 480 x 320 frame, every tile tinted, one in five
// decorated; the camera moves by `step` pixels every frame, back and forth.
void renderMoving(benchmark::State& state, int step) {
    MrlGraphics::resetStatics();
    MrlGraphics::setGameData(nullptr, 480, 320, 1);
    auto screen = platform::Bitmap::create(480, 320, false, 0xFF000000);
    MrlGraphics::buffer = screen;
    auto data = std::make_shared<MrlMapData>(32, std::vector<int>(32, 1));
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c)
            (*data)[r][c] = 1 + (c * 3 + r * 5) % 32;
    MrlTilemap map;
    map.startingIndex = 1;
    map.loadMap({0, 0, 480, 320}, data, sheet(), decorations(), 16, 16, 2, 2);
    for (auto& row : map.getTiles())
        for (auto& tile : row) {
            tile->setColor(0x404040 + ((tile->mapX * 11 + tile->mapY * 13) % 4) * 0x303030);
            if ((tile->mapX + tile->mapY) % 5 == 0) tile->decorationIndices.push_back(tile->mapX % 10);
        }
    const int range = 32 * 32 - 480;
    int pos = 0, dir = 1;
    for (auto _ : state) {
        pos += dir * step;
        if (pos >= range || pos <= 0) dir = -dir;
        MrlGraphics::scroll = {-static_cast<double>(pos), -static_cast<double>(pos / 2)};
        map.render();
        benchmark::DoNotOptimize(screen->data());
    }
    state.counters["renders"] = MrlGraphics::numRenders;
    map.destroy();
    MrlGraphics::resetStatics();
}

} // namespace

// The camera follow moves in even-pixel steps: a tile boundary every 16 frames.
static void BM_Tilemap32x32Camera2px(benchmark::State& state) {
    renderMoving(state, 2);
}
BENCHMARK(BM_Tilemap32x32Camera2px)->Unit(benchmark::kMicrosecond);

// Worst case: a tile boundary in every frame, the whole window composed each time.
static void BM_Tilemap32x32CameraTilePerFrame(benchmark::State& state) {
    renderMoving(state, 32);
}
BENCHMARK(BM_Tilemap32x32CameraTilePerFrame)->Unit(benchmark::kMicrosecond);
