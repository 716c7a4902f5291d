#include "platform/Bitmap.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// A 16x16 sprite frame with a transparent border, like the game's creatures.
BitmapPtr spriteFrame() {
    auto b = Bitmap::create(16, 16, true, 0);
    b->fillRect({2, 1, 12, 14}, 0xFF804020);
    b->fillRect({4, 4, 3, 3}, 0x80FFFFFF);
    return b;
}

// 600 sprites per frame, copied with alpha merge (the plain sprite path).
void BM_CopyPixelsMerge600(benchmark::State& st) {
    auto screen = Bitmap::create(480, 320, false, 0xFF000000);
    auto s = spriteFrame();
    for (auto _ : st) {
        for (int i = 0; i < 600; ++i)
            screen->copyPixels(*s, s->rect(), (i * 37) % 464, (i * 13) % 304, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPixelsMerge600)->Unit(benchmark::kMicrosecond);

// 600 opaque tiles replaced.
void BM_CopyPixelsOpaque600(benchmark::State& st) {
    auto screen = Bitmap::create(480, 320, false, 0xFF000000);
    auto s = Bitmap::create(16, 16, false, 0xFF336699);
    for (auto _ : st) {
        for (int i = 0; i < 600; ++i)
            screen->copyPixels(*s, s->rect(), (i * 37) % 464, (i * 13) % 304);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPixelsOpaque600)->Unit(benchmark::kMicrosecond);

// 600 sprites drawn through a whole-number zoom of 2 (nearest).
void BM_DrawZoom2x600(benchmark::State& st) {
    auto screen = Bitmap::create(960, 640, false, 0xFF000000);
    auto s = spriteFrame();
    for (auto _ : st) {
        for (int i = 0; i < 600; ++i) {
            Matrix m;
            m.scale(2, 2);
            m.translate((i * 37) % 928, (i * 13) % 608);
            screen->draw(*s, m);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawZoom2x600)->Unit(benchmark::kMicrosecond);

// The same through cairo (a rotation), for comparison.
void BM_DrawRotated600(benchmark::State& st) {
    auto screen = Bitmap::create(480, 320, false, 0xFF000000);
    auto s = spriteFrame();
    for (auto _ : st) {
        for (int i = 0; i < 600; ++i) {
            Matrix m;
            m.translate(-8, -8);
            m.rotate(0.3);
            m.translate(8 + (i * 37) % 464, 8 + (i * 13) % 304);
            screen->draw(*s, m);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawRotated600)->Unit(benchmark::kMicrosecond);

} // namespace
