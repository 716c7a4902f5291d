/*
 * Checks the console's sample averages, its zoomed layout, its log, its readouts and its slide in
 * and out of view. Most tests build a console directly, without a root, and call log, toggle or
 * update themselves. The slide depends on MrlGraphics::elapsed and the counters on other
 * MrlGraphics statics, so tests set these before the updates that read them.
 */
#include "mirel/MrlConsole.h"
#include "TextFixture.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlMonitor.h"

#include <memory>
#include <string>
#include <vector>

using namespace mirel;

// Text fields measure lines only with the program's fonts registered; the
// engine's default font stays the start-up one.
class MrlConsoleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(registerProgramFonts());
    }
};

TEST_F(MrlConsoleTest, MonitorAveragesWholeSamplesOverItsRing) {
    // A size of 0 is raised to 1, so there is always a slot to write to and to divide by.
    MrlMonitor one(0, 5);
    EXPECT_EQ(one._size, 1);
    one.add(7);
    one.add(9.5);
    EXPECT_EQ(one.average(), 9) << "each add replaces the one sample";

    MrlMonitor three(3);
    for (double v : {1.9, 2.9, 3.9})
        three.add(v);
    EXPECT_EQ(three.average(), 2) << "1 + 2 + 3 over 3";
    three.add(10);
    // The fourth sample replaced the 1 in slot 0, so the next goes to slot 1; the average is (10 +
    // 2 + 3) / 3 = 5.
    EXPECT_EQ(three._itr, 1);
    EXPECT_EQ(three.average(), 5) << "the oldest sample is overwritten";

    // The start value fills every slot and loses its fraction like any sample.
    MrlMonitor start(4, 6.5);
    EXPECT_EQ(start.average(), 6);
    EXPECT_DOUBLE_EQ(MrlMonitor(4, 0).average(), 0);
    MrlMonitor real(4);
    // The three unfilled slots count as 0: 3 / 4 = 0.75.
    real.add(3);
    EXPECT_DOUBLE_EQ(real.average(), 0.75) << "a real result";
}

TEST_F(MrlConsoleTest, LayoutFollowsTheZoomAndStartsHiddenOneHeightAbove) {
    MrlConsole c(10, 20, 2);
    EXPECT_EQ(c.x, 20);
    // Zoom 2 doubles the offset to 40 and the height to 640, so the hidden place is at -600.
    EXPECT_EQ(c._by, 40);
    EXPECT_EQ(c._byt, 40 - 640);
    EXPECT_EQ(c.y, c._byt);
    EXPECT_FALSE(c.visible);
    EXPECT_FALSE(c._background) << "no shade until the console first opens";
    c.toggle();
    EXPECT_TRUE(c.visible);
    auto* bg = dynamic_cast<platform::BitmapDisplay*>(c.children().at(0).get());
    ASSERT_TRUE(bg && bg->bitmap);
    EXPECT_EQ(bg->bitmap->width(), 960);
    EXPECT_EQ(bg->bitmap->height(), 640);
    EXPECT_EQ(bg->bitmap->getPixel32(5, 5), 0xAF000000u);
    EXPECT_EQ(c._text->width(), 960);
    EXPECT_EQ(c._text->format().size, 16);
    EXPECT_EQ(c._text->format().font, "system") << "the registry's default font";
    EXPECT_EQ(c._memDisplay->x, 760);
    EXPECT_EQ(c._extraDisplay->y, 80);
    EXPECT_EQ(c._extraDisplay->alpha, 0.5);
    EXPECT_TRUE(c._fpsDisplay->format().bold);
    EXPECT_EQ(c._fpsDisplay->format().align, platform::TextAlign::RIGHT);
    EXPECT_EQ(MrlConsole(0, 0, 1, "FontDungeon")._text->format().font, "FontDungeon");
}

TEST_F(MrlConsoleTest, KeepsTheLastLinesAndScrollsToTheEnd) {
    MrlConsole c(0, 0, 1);
    c.log("first");
    c.log(static_cast<const char*>(nullptr));
    EXPECT_EQ(c._text->text(), "first\nNULL\n");
    // With the two lines above this makes 257, one more than the 256 kept. A null pointer is
    // logged as the text NULL.
    for (int i = 3; i <= 257; ++i)
        c.log("line " + std::to_string(i));
    ASSERT_EQ(c._lines.size(), 256u);
    EXPECT_EQ(c._lines.front(), "NULL") << "the 257th line drops the first";
    EXPECT_EQ(c._lines.back(), "line 257");
    EXPECT_EQ(c._text->text().rfind("NULL\nline 3\n", 0), 0u);
    EXPECT_EQ(c._text->scrollV(), c._text->maxScrollV());
    EXPECT_GT(c._text->scrollV(), 1);
}

TEST_F(MrlConsoleTest, ReadoutsShowTimingCountersAndMemory) {
    MrlConsole c(0, 0, 1);
    c.update();
    EXPECT_EQ(c._fpsDisplay->text(), "0 fps") << "an average of 0 ms";
    // Eight samples fill the rings, so no starting zeros pull the averages down.
    for (int i = 0; i < 8; ++i) {
        c.mtrTotal.add(33.9);
        c.mtrUpdate.add(10.5);
        c.mtrRender.add(4);
    }
    MrlGraphics::numRenders = 12;
    MrlGraphics::numUpdates = 13;
    c.update();
    // The average of 33.9 is cut to 33 ms, and 1000 / 33 gives 30. The engine's share is 10 + 4 =
    // 14 ms, and the platform gets the remaining 33 - 14 = 19.
    EXPECT_EQ(c._fpsDisplay->text(), "30 fps");
    EXPECT_EQ(c._extraDisplay->text(), "10ms update\n4ms render\n14ms engine\n19ms platform\n33ms total");
    EXPECT_EQ(c._rendersDisplay->text(), "Renders: 12");
    EXPECT_EQ(c._updatesDisplay->text(), "Updates: 13");
    // The amount varies from run to run, so just the label and the unit are compared.
    EXPECT_EQ(c._memDisplay->text().rfind("Memory: ", 0), 0u);
    EXPECT_EQ(c._memDisplay->text().substr(c._memDisplay->text().size() - 2), "kb");
    EXPECT_GT(MrlConsole::memoryBytes(), 0);
}

TEST_F(MrlConsoleTest, SlidesTenHeightsASecondAndHidesOnlyPastTheHiddenPlace) {
    MrlConsole c(0, 0, 1);
    c.toggle();
    EXPECT_TRUE(c.visible);
    EXPECT_EQ(c._YT, 0);
    // Ten heights of 320 a second for 0.05 s is 160 pixels an update, so two updates cover the way
    // exactly.
    MrlGraphics::elapsed = 0.05;
    c.update();
    EXPECT_EQ(c.y, -160);
    c.update();
    EXPECT_EQ(c.y, 0) << "0.1 s for one height";
    c.update();
    EXPECT_EQ(c.y, 0);

    c.toggle();
    EXPECT_EQ(c._YT, -320);
    c.update();
    c.update();
    EXPECT_EQ(c.y, -320);
    EXPECT_TRUE(c.visible) << "landing exactly on the hidden place leaves it visible";

    c.toggle();
    // Now 128 pixels an update, which does not divide 320: opening runs -192, -64, then past 0 and
    // is held there.
    MrlGraphics::elapsed = 0.04;
    for (int i = 0; i < 3; ++i)
        c.update();
    EXPECT_EQ(c.y, 0) << "an overshoot stops at the shown place";
    c.toggle();
    c.update();
    c.update();
    EXPECT_EQ(c.y, -256);
    EXPECT_TRUE(c.visible);
    // From -256 the next move would reach -384. It is held at -320, and passing the hidden place
    // is what hides the console.
    c.update();
    EXPECT_EQ(c.y, -320);
    EXPECT_FALSE(c.visible);
}
