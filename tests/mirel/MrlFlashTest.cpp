/*
 * Checks the screen flash, a colour that starts at full strength, fades within its duration, then
 * removes itself and calls back once. The fixture fixes the time step at 1/30 second and draws
 * onto black, so a sampled pixel shows the flash alone.
 */
#include "mirel/MrlFlash.h"
#include "EngineFixture.h"

using namespace mirel;

class MrlFlashTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MrlGraphics::elapsed = 1.0 / 30;
        MrlGraphics::buffer = platform::Bitmap::create(480, 320, false, 0xFF000000);
    }
    MrlFlash& flash() { return *MrlGraphics::flash; }
    uint32_t drawnPixel() {
        MrlGraphics::buffer->fill(0xFF000000);
        flash().render();
        return MrlGraphics::buffer->getPixel32(10, 300);
    }
};

// In exact arithmetic 0.2 seconds are six updates, but the flash still exists after the sixth and
// ends with the seventh. The ignored second start would show up as green or as a count of 100.
TEST_F(MrlFlashTest, GoneAtTheSeventhUpdateCallingBackOnce) {
    int calls = 0;
    flash().start(0xFFFF0000, 0.2, [&] { ++calls; });
    EXPECT_TRUE(flash().exists);
    EXPECT_EQ(flash().getAlpha(), 1);
    EXPECT_EQ(drawnPixel(), 0xFFFF0000u);
    // A second start without force is ignored.
    flash().start(0xFF00FF00, 5, [&] { calls += 100; });
    for (int i = 1; i <= 6; ++i) {
        flash().update();
        ASSERT_TRUE(flash().exists) << "update " << i;
    }
    EXPECT_EQ(calls, 0);
    flash().update();
    EXPECT_FALSE(flash().exists);
    EXPECT_EQ(calls, 1);
}

TEST_F(MrlFlashTest, TintSquaresEachChannel) {
    struct Case {
        uint32_t colour, shown;
    } cases[] = {
        {0xFF808080, 0xFF404040}, // 128 * 128 / 255 shows as 64
        {0xFFFFFFFF, 0xFFFFFFFF}, {0xFFFF0000, 0xFFFF0000},
        {0xFF0000FF, 0xFF0000FF}, {0xFF000000, 0xFF000000},
    };
    for (const auto& c : cases) {
        // Forced because the flash of the previous case is still running and would otherwise keep
        // its colour.
        flash().start(c.colour, 1, nullptr, true);
        EXPECT_EQ(drawnPixel(), c.shown) << std::hex << c.colour;
    }
}

// Four updates before the restart and six after it make ten, more than the seven a flash lasts, so
// it survives only because the forced start began the time again.
TEST_F(MrlFlashTest, ForcedStartRestartsAndStopSkipsTheCallback) {
    int calls = 0;
    flash().start(0xFFFFFFFF, 0.2, [&] { ++calls; });
    for (int i = 0; i < 4; ++i)
        flash().update();
    flash().start(
        0xFFFFFFFF, 0.2, [&] { ++calls; }, true);
    EXPECT_EQ(flash().getAlpha(), 1);
    for (int i = 0; i < 6; ++i)
        flash().update();
    EXPECT_TRUE(flash().exists);
    flash().stop();
    EXPECT_FALSE(flash().exists);
    EXPECT_EQ(calls, 0);
}

// Neither the duration nor the frame time is above zero here, and the flash must still end and
// call back.
TEST_F(MrlFlashTest, ZeroDurationEndsAtTheFirstUpdate) {
    MrlGraphics::elapsed = 0;
    int calls = 0;
    flash().start(0xFFFFFFFF, 0, [&] { ++calls; });
    flash().update();
    EXPECT_FALSE(flash().exists);
    EXPECT_EQ(calls, 1);
}
