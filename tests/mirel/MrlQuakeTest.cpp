/*
 * Drives MrlQuake through update(), which takes MrlGraphics::elapsed off _timer and picks
 * whole-number offsets x and y from a range set by intensity, screen size and the zoom given to
 * the constructor. start() sets intensity and duration, and stop() or the end of the time brings
 * the offsets back to zero.
 */
#include "mirel/MrlQuake.h"
#include "EngineFixture.h"

using namespace mirel;

class MrlQuakeTest : public EngineTest {};

TEST_F(MrlQuakeTest, BeginsWithAStillHalfSecond) {
    // A new quake has time on its timer but an intensity of 0, so it counts down without moving.
    MrlQuake q(1);
    EXPECT_EQ(q._timer, 0.5);
    EXPECT_EQ(q._intensity, 0);
    MrlGraphics::elapsed = 1.0 / 30;
    // Twenty steps of 1/30 s make about 0.67 s, past the initial 0.5. The timer must therefore
    // stop at exactly 0 and not go negative.
    for (int i = 0; i < 20; ++i) {
        q.update();
        EXPECT_EQ(q.x, 0);
        EXPECT_EQ(q.y, 0);
    }
    EXPECT_EQ(q._timer, 0);
}

TEST_F(MrlQuakeTest, OffsetsStayWithinTheIntensityAndEndAtZero) {
    MrlQuake q(1);
    // 5000 steps of 1e-4 s use half of the one-second shake, so it is still running at the last
    // sample, and there are enough samples to reach both ends of the range.
    MrlGraphics::elapsed = 1e-4;
    q.start(0.05, 1);
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 5000; ++i) {
        q.update();
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // 0.05 of 480 by 320 pixels: [-24, 24) and [-16, 16), rounded down.
    EXPECT_EQ(minX, -24);
    EXPECT_EQ(maxX, 23);
    EXPECT_EQ(minY, -16);
    EXPECT_EQ(maxY, 15);

    MrlGraphics::elapsed = 1.0 / 30;
    // Starting again replaces the time left instead of adding to it. About 0.5 s remained, and a
    // sum would still be running after the sixteen steps below.
    q.start();
    // Fifteen steps of 1/30 s leave a hair above 0 in double precision; the
    // sixteenth ends the shake.
    for (int i = 0; i < 16; ++i)
        q.update();
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
    EXPECT_EQ(q._timer, 0);
}

TEST_F(MrlQuakeTest, ZoomScalesAndStopCentres) {
    MrlQuake q(2);
    MrlGraphics::elapsed = 1e-4;
    q.start(0.05, 1);
    int maxX = 0;
    for (int i = 0; i < 5000; ++i) {
        q.update();
        maxX = std::max(maxX, std::abs(q.x));
    }
    // Without zoom the largest magnitude is 24, so a greater value proves the scaling, and 2 x 24
    // = 48 is the limit.
    EXPECT_GT(maxX, 24);
    EXPECT_LE(maxX, 48);
    q.stop();
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
    // About half a second was left at the stop, so this update shows that the shake does not pick
    // up again.
    q.update();
    EXPECT_EQ(q.x, 0);
}
