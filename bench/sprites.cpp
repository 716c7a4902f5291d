#include "mirel/MrlBootScene.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlGroup.h"
#include "mirel/MrlSpriteSheet.h"

#include <benchmark/benchmark.h>

using namespace mirel;

// 600 sprites of 16 x 16 sheet frames loaded at zoom 2 (32 x 32 on screen),
// drawn by the plain path into the 480 x 320 screen bitmap.
static void BM_Draw600SpritesAtZoom2(benchmark::State& state) {
    MrlGraphics::resetStatics();
    MrlGraphics::setGameData(nullptr, 480, 320, 1);
    auto screen = platform::Bitmap::create(480, 320, false, 0xFF000000);
    MrlGraphics::buffer = screen;
    auto group = std::make_shared<MrlGroup>();
    for (int i = 0; i < 600; ++i) {
        auto s = MrlSpriteSheet::getSprite(MrlBootScene::sheetClass(), i % 8, 16, 2);
        s->x = (i * 37) % 448;
        s->y = (i * 53) % 288;
        s->setFacing(i % 3 == 0 ? MrlSprite::LEFT : MrlSprite::RIGHT);
        group->add(s);
    }
    group->update();
    for (auto _ : state) {
        MrlGraphics::numRenders = 0;
        screen->fill(0xFF000000);
        group->render();
        benchmark::DoNotOptimize(screen->data());
    }
    state.counters["renders"] = MrlGraphics::numRenders;
    MrlGraphics::resetStatics();
}
BENCHMARK(BM_Draw600SpritesAtZoom2)->Unit(benchmark::kMicrosecond);
