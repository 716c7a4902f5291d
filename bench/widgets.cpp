/*
 * Measures two costs: drawing gradient pictures from nothing, and updating and rendering a whole
 * widget group into a 480 x 320 bitmap in memory. The frame benchmark builds its scene once,
 * outside the timed loop, so each iteration pays for clearing, update and render alone. It works
 * through the static state of MrlGraphics, which it resets before setting it up and again at the
 * end, so that no setting leaks into another benchmark.
 */
#include "assets/fonts/FontAnonymousPro.h"
#include "mirel/MrlButton.h"
#include "mirel/MrlEmitter.h"
#include "mirel/MrlGradient.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlGroup.h"
#include "mirel/MrlMenu.h"
#include "mirel/MrlTextContainer.h"
#include "mirel/MrlUIBar.h"

#include <benchmark/benchmark.h>

using namespace mirel;

// The pictures the inventory makes once per run: a 40 x 40 rounded cell
// with a top-to-bottom ramp and a circle of radius 25 fading out.
static void BM_GradientPictures(benchmark::State& state) {
    for (auto _ : state) {
        auto cell = MrlGradient::RectData(40, 40, {0x3A3A48, 0x1A1A22}, {}, {}, 1.5707963, 12);
        // Both colours are the same white, so the fade comes from the alphas alone, 0.5 down to 0.
        auto ring = MrlGradient::CircleData(25, {0xFFFFFF, 0xFFFFFF}, {}, {0.5, 0});
        benchmark::DoNotOptimize(cell->data());
        benchmark::DoNotOptimize(ring->data());
    }
}
BENCHMARK(BM_GradientPictures)->Unit(benchmark::kMicrosecond);

// One frame of a busy widget screen: a five-item menu, two bars, a message
// box of eight lines, four buttons and a 20-particle burst in flight.
static void BM_WidgetFrame(benchmark::State& state) {
    MrlGraphics::resetStatics();
    MrlGraphics::setGameData(nullptr, 480, 320, 1);
    dv::FontAnonymousPro::instance();
    MrlGraphics::_defaultFont = "FontAnonymousPro";
    // No game loop runs here to set the frame time, so it is fixed at a thirtieth of a second.
    MrlGraphics::elapsed = 1.0 / 30;
    auto screen = platform::Bitmap::create(480, 320, false, 0xFF000000);
    // The widgets draw into this same bitmap, which the loop clears and reads through screen.
    MrlGraphics::buffer = screen;
    auto group = std::make_shared<MrlGroup>();

    auto menu = std::make_shared<MrlMenu>(20, 40, 200, 160);
    menu->setBackgroundColor(0xCC101018, 12);
    for (int i = 0; i < 5; ++i) {
        auto item = std::make_shared<MrlMenuItem>(10, 8 + i * 30, 180, "Choice " + std::to_string(i));
        item->setNormalFormat("", 16, 0x9098A8, "center");
        item->setHoverFormat("", 16, 0xFFD54A, "center");
        menu->addItem(item);
    }
    group->add(menu);
    for (int i = 0; i < 2; ++i) {
        auto bar = std::make_shared<MrlUIBar>(20, 10 + i * 12, 160, 8);
        bar->setTween(false);
        bar->setPercent(0.6);
        group->add(bar);
    }
    // Eight lines are added for a limit of eight, so the box is full without going over it.
    auto box = std::make_shared<MrlTextContainer>(20, 220, 360, 96);
    box->maxLines = 8;
    box->setFormat("", 10, 0xFFFFFF, "left", 0x010101);
    for (int i = 0; i < 8; ++i)
        box->addText("message line number " + std::to_string(i));
    group->add(box);
    for (int i = 0; i < 4; ++i) {
        auto b = std::make_shared<MrlButton>(406, 10 + i * 74, 64, 64);
        b->loadGraphic(MrlGradient::Rect(64, 64, {0x3A6EA5, 0x1B3553}, {}, {}, 1.5707963, 16));
        group->add(b);
    }
    auto burst = std::make_shared<MrlEmitter>(240, 150);
    // The dot is drawn once and handed to all 20 particles.
    auto dot = MrlGradient::CircleData(5, {0xFFF2A0, 0xE05A10});
    for (int i = 0; i < 20; ++i) {
        auto p = std::make_shared<MrlSprite>();
        p->loadSuppliedGraphic(dot);
        p->exists = false;
        burst->add(p);
    }
    burst->gravity = 0;
    burst->start(true, 1000, 0);
    group->add(burst);
    // One update runs untimed, so that work done just on the first one stays out of the
    // measurement.
    group->update();

    for (auto _ : state) {
        screen->fill(0xFF000000);
        group->update();
        group->render();
        benchmark::DoNotOptimize(screen->data());
    }
    group->destroy();
    MrlGraphics::resetStatics();
}
BENCHMARK(BM_WidgetFrame)->Unit(benchmark::kMicrosecond);
