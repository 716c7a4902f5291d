/*
 * Checks a bar widget built from three sprites: a frame, an interior inset by one pixel, and a
 * fill whose length is the horizontal scale of a one-pixel-wide bitmap. The fixture builds a 34 x
 * 6 bar at (10, 20), so the interior is 32 pixels long and percentages turn into lengths from 0 to
 * 32. Tests set a fill, move time on in milliseconds, then read the scale or count the drawn
 * pixels.
 */
#include "mirel/MrlUIBar.h"
#include "WidgetFixture.h"

#include <memory>

using namespace mirel;

namespace {

class MrlUIBarTest : public WidgetTest {
protected:
    MrlUIBarPtr bar;
    void SetUp() override {
        WidgetTest::SetUp();
        bar = std::make_shared<MrlUIBar>(10, 20, 34, 6);
        bar->update();
    }
    // The fill length as drawn: red pixels along the interior's first row.
    int drawnFill(uint32_t colour = 0xFFFF0000) {
        clearScreen();
        bar->render();
        int n = 0;
        // Covers the interior's 32 columns, 11 to 42, so the frame's own pixels are never counted.
        for (int x = 11; x < 43; ++x)
            if (pixel(x, 21) == colour) ++n;
        return n;
    }
};

} // namespace

TEST_F(MrlUIBarTest, ThreeOpaqueRectanglesInPlace) {
    EXPECT_EQ(bar->frame->getPixels()->width(), 34);
    EXPECT_EQ(bar->frame->getPixels()->height(), 6);
    EXPECT_EQ(bar->interior->getPixels()->width(), 32);
    EXPECT_EQ(bar->interior->getPixels()->height(), 4);
    EXPECT_EQ(bar->bar->getPixels()->width(), 1);
    EXPECT_EQ(bar->bar->getPixels()->height(), 4);
    EXPECT_EQ(bar->frame->x, 10);
    EXPECT_EQ(bar->interior->x, 11);
    EXPECT_EQ(bar->bar->y, 21);
    clearScreen();
    bar->render();
    EXPECT_EQ(pixel(10, 20), 0xFF666666u);
    EXPECT_EQ(pixel(43, 25), 0xFF666666u);
    EXPECT_EQ(pixel(11, 21), 0xFFFF0000u);
    EXPECT_EQ(pixel(12, 21), 0xFF000000u);
    EXPECT_EQ(pixel(42, 24), 0xFF000000u);
    EXPECT_EQ(pixel(44, 20), 0xFF000000u);
}

TEST_F(MrlUIBarTest, FillLengthsAreClampedToTheInterior) {
    bar->setTween(false);
    struct Case {
        double fraction;
        double length;
    };
    for (Case c : {Case{0.5, 16}, Case{1.5, 32}, Case{-1, 0}, Case{1, 32}, Case{0.25, 8}}) {
        bar->setPercent(c.fraction);
        EXPECT_EQ(bar->bar->scale.x, c.length) << c.fraction;
        EXPECT_EQ(drawnFill(), c.length) << c.fraction;
    }
}

TEST_F(MrlUIBarTest, HalfFillTweensOverPointFourWithCubicEaseOut) {
    bar->setPercent(0.5);
    advance(200);
    // 1 + 15 x (1 - 0.5^3)
    EXPECT_DOUBLE_EQ(bar->bar->scale.x, 1 + 15 * 0.875);
    // At 399 of 400 ms the fill must still be just short of 16.
    advance(199);
    EXPECT_LT(bar->bar->scale.x, 16);
    advance(1);
    EXPECT_EQ(bar->bar->scale.x, 16);
    EXPECT_EQ(drawnFill(), 16);
}

TEST_F(MrlUIBarTest, NewFillContinuesFromTheBarsCurrentLength) {
    bar->setPercent(1);
    advance(200);
    const double midway = bar->bar->scale.x;
    ASSERT_GT(midway, 20);
    bar->setPercent(0);
    advance(1);
    // Midway is 1 + 31 x 0.875 = 28.125. One millisecond of the new tween takes off about 0.2, so
    // a restart from 32 or from 0 would miss the tolerance.
    EXPECT_NEAR(bar->bar->scale.x, midway, 0.5);
    advance(399);
    EXPECT_EQ(bar->bar->scale.x, 0);
    EXPECT_EQ(drawnFill(), 0);
}

TEST_F(MrlUIBarTest, TweenSwitchAndDuration) {
    // A duration of 0 leaves the 0.4 seconds in force.
    bar->setTween(true, 0);
    EXPECT_EQ(bar->tweenSpeed, 0.4);
    bar->setTween(true, 1);
    EXPECT_EQ(bar->tweenSpeed, 1);
    bar->setPercent(1);
    advance(100);
    // Switching off mid-tween: the fill is set at once and stays.
    bar->setTween(false);
    bar->setPercent(0.5);
    EXPECT_EQ(bar->bar->scale.x, 16);
    // Runs past the end of the one-second tween towards 32, which would move the fill if it were
    // still alive.
    advance(1000);
    EXPECT_EQ(bar->bar->scale.x, 16);
}

TEST_F(MrlUIBarTest, NewBarColourKeepsFillAndLeftEdge) {
    bar->setTween(false);
    bar->setPercent(0.5);
    bar->setBarColor(0xFF59C65E);
    EXPECT_EQ(bar->bar->scale.x, 16);
    EXPECT_EQ(bar->bar->origin.x, 0);
    EXPECT_EQ(drawnFill(0xFF59C65E), 16);
    EXPECT_EQ(pixel(11, 21), 0xFF59C65Eu);
}

TEST_F(MrlUIBarTest, ColourWithoutAlphaDrawsNothingUnlessRounded) {
    bar->setFrameColor(0x00FF00);
    EXPECT_EQ(bar->frame->getPixels()->getPixel32(0, 0), 0u);
    EXPECT_EQ(bar->frame->getPixels()->getPixel32(17, 3), 0u);
    bar->setFrameColor(0x00FF00, 6);
    EXPECT_EQ(bar->frame->getPixels()->getPixel32(17, 3), 0xFF00FF00u);
    EXPECT_LT(bar->frame->getPixels()->getPixel32(0, 0) >> 24, 0x80u);
}

TEST_F(MrlUIBarTest, TweenAfterDestroyChangesNothing) {
    // Keeps the sprite alive, since destroy() clears the bar's own pointer to it.
    auto sprite = bar->bar;
    bar->setPercent(1);
    advance(100);
    const double before = sprite->scale.x;
    bar->destroy();
    EXPECT_FALSE(bar->bar);
    advance(100);
    EXPECT_EQ(sprite->scale.x, before);
}
