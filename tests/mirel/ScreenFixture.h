#pragma once

#include "EngineFixture.h"
#include "mirel/MrlGraphics.h"
#include "platform/Bitmap.h"

// Engine tests that draw: a black 480 x 320 screen bitmap as the one the
// engine draws into.
class ScreenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen = platform::Bitmap::create(480, 320, false, 0xFF000000);
        mirel::MrlGraphics::buffer = screen;
    }
    platform::BitmapPtr screen;
};
