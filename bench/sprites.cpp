#include "mirel/MrlBootScene.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlGroup.h"
#include "mirel/MrlSpriteSheet.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <vector>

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

// One load of a sheet sprite at zoom 2, as a floor's creatures are made.
static void BM_LoadSheetSprite(benchmark::State& state) {
    MrlGraphics::resetStatics();
    MrlGraphics::setGameData(nullptr, 480, 320, 1);
    int i = 0;
    for (auto _ : state) {
        auto s = MrlSpriteSheet::getSprite(MrlBootScene::sheetClass(), i++ % 8, 16, 2);
        benchmark::DoNotOptimize(s.get());
    }
    MrlGraphics::resetStatics();
}
BENCHMARK(BM_LoadSheetSprite)->Unit(benchmark::kMicrosecond);

static size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The heap that 600 loaded sheet sprites hold (their pictures, frames and
// the objects themselves), in bytes per sprite.
static void BM_Hold600SheetSprites(benchmark::State& state) {
    MrlGraphics::resetStatics();
    MrlGraphics::setGameData(nullptr, 480, 320, 1);
    double perSprite = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        std::vector<MrlSpritePtr> held;
        for (int i = 0; i < 600; ++i)
            held.push_back(MrlSpriteSheet::getSprite(MrlBootScene::sheetClass(), i % 8, 16, 2));
        perSprite = double(heapInUse() - before) / 600;
        benchmark::DoNotOptimize(held.data());
    }
    state.counters["bytes/sprite"] = perSprite;
    MrlGraphics::resetStatics();
}
BENCHMARK(BM_Hold600SheetSprites)->Unit(benchmark::kMillisecond);

// A floor's worth of objects added one by one to a sorted group, with
// zIndex values in no order.
static void BM_GroupAdd(benchmark::State& state) {
    MrlGraphics::resetStatics();
    const int n = static_cast<int>(state.range(0));
    std::vector<MrlObjectPtr> objects;
    for (int i = 0; i < n; ++i) {
        auto o = std::make_shared<MrlObject>(0, 0);
        o->zIndex = (i * 7919) % 13;
        objects.push_back(o);
    }
    for (auto _ : state) {
        MrlGroup group;
        for (const auto& o : objects)
            group.add(o);
        benchmark::DoNotOptimize(group.members.data());
    }
    MrlGraphics::resetStatics();
}
BENCHMARK(BM_GroupAdd)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
