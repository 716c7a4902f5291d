#pragma once

#include "EngineFixture.h"
#include "mirel/MrlGraphics.h"
#include "platform/Bitmap.h"
#include "platform/Tweener.h"

#include <cstdint>

// Widget tests: a fresh tweening facility on a clock of our own, a screen
// bitmap to draw into, and 30 frames per second of engine time.
class WidgetTest : public EngineTest {
protected:
    int64_t nowMs = 0;

    void SetUp() override {
        EngineTest::SetUp();
        nowMs = 0;
        mirel::MrlGraphics::elapsed = 1.0 / 30;
        mirel::MrlGraphics::buffer = platform::Bitmap::create(480, 320, false, 0xFF000000);
    }
    // Moves the facility's clock on; its steps and completions run inside.
    void advance(int64_t ms) {
        nowMs += ms;
        platform::Tweener::shared().update(nowMs);
    }
    void clearScreen() { mirel::MrlGraphics::buffer->fill(0xFF000000); }
    uint32_t pixel(int x, int y) const { return mirel::MrlGraphics::buffer->getPixel32(x, y); }
};
