/*
 * Measures the cost of changing a label, of laying out and drawing a wrapped paragraph, and of
 * stepping many tweens. Both text benchmarks register the fonts first, because their formats name
 * a font by its registered name, and then set a different text on each pass. The tween benchmark
 * refills its tweener with the clock paused.
 */
#include "platform/Bitmap.h"
#include "platform/FontLibrary.h"
#include "platform/TextField.h"
#include "platform/Tweener.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

void fonts() {
    FontLibrary::registerFont("FontDungeon", "Blankenburg.ttf");
    FontLibrary::registerFont("FontAnonymousPro", "AnonymousPro.ttf");
}

// One label changing its text: re-measure, a new bitmap, shadow and glyphs.
void BM_LabelChange(benchmark::State& st) {
    fonts();
    TextField tf(120, 40);
    tf.setFormat({.font = "FontAnonymousPro", .size = 12, .color = 0xFFFFFF});
    int n = 0;
    for (auto _ : st) {
        tf.setText("Gold: " + std::to_string(n++));
        double h = tf.textHeight() + 4;
        Bitmap b(120, int(h), true, 0);
        ColorTransform shadow;
        shadow.redMultiplier = shadow.greenMultiplier = shadow.blueMultiplier = 0;
        // The darkened copy goes first, one pixel down and right, so the glyphs drawn next lie
        // over it.
        tf.draw(b, 1, 1, &shadow);
        tf.draw(b, 0, 0);
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_LabelChange)->Unit(benchmark::kMicrosecond);

// A wrapped paragraph of the class description laid out anew and drawn.
void BM_WrappedParagraph(benchmark::State& st) {
    fonts();
    const std::string text =
        "A hardy fighter who trusts in steel. Starts with a short sword, leather armour and two "
        "healing potions; gains more health with every level than any other class.";
    TextField tf(200, 400);
    tf.setWordWrap(true);
    tf.setFormat({.font = "FontAnonymousPro", .size = 16, .color = 0xFFFFFF});
    Bitmap b(200, 200, true, 0);
    bool flip = false;
    for (auto _ : st) {
        // The trailing space comes and goes, so no pass sets the same text as the one before.
        tf.setText(flip ? text : text + " ");
        flip = !flip;
        benchmark::DoNotOptimize(tf.numLines());
        tf.draw(b, 0, 0);
    }
}
BENCHMARK(BM_WrappedParagraph)->Unit(benchmark::kMicrosecond);

// A busy frame's tweens: 200 two-property tweens stepped once.
void BM_Tweener200(benchmark::State& st) {
    struct P {
        double x = 0, y = 0;
    };
    // Sized once: the tweens are given addresses of these elements, which growing the vector would
    // invalidate.
    std::vector<P> ps(200);
    Tweener tw;
    int64_t now = 0;
    for (auto _ : st) {
        st.PauseTiming();
        tw.reset(now);
        for (P& p : ps)
            tw.tween(&p, 1, {{"x", &p.x, 100}, {"y", &p.y, 50}});
        st.ResumeTiming();
        // Time moves on from the value given to reset, so each update steps fresh tweens by 33.
        now += 33;
        tw.update(now);
    }
}
BENCHMARK(BM_Tweener200)->Unit(benchmark::kMicrosecond);

} // namespace
