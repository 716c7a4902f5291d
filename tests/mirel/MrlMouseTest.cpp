/*
 * Checks the mouse button, the pointer position and the cursor sprite. The button uses the
 * keyboard's state numbers (2, 1, -1, 0), read through the onFrame hook. World positions come from
 * the screen position minus the scroll, and updateInput() takes the screen position from the
 * current state. The cursor tests follow one sprite through show, hide, leaving the stage and
 * unload.
 */
#include "mirel/MrlMouse.h"
#include "InputFixture.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlState.h"
#include "mirel/MrlUtil.h"

#include <vector>

using namespace mirel;

class MrlMouseTest : public InputTest {
protected:
    std::vector<int> frames(int n) {
        std::vector<int> seen;
        onFrame = [&] { seen.push_back(mouse()._current); };
        host->step(n);
        onFrame = nullptr;
        return seen;
    }
};

TEST_F(MrlMouseTest, ButtonStepsLikeAKey) {
    host->pointerDown(5, 5);
    EXPECT_EQ(frames(3), (std::vector<int>{2, 1, 1}));
    EXPECT_TRUE(mouse().pressed());
    host->pointerUp(5, 5);
    EXPECT_EQ(frames(2), (std::vector<int>{-1, 0}));

    // Pressed and released between two frames: just released, never pressed.
    host->pointerDown(5, 5);
    host->pointerUp(5, 5);
    EXPECT_EQ(frames(2), (std::vector<int>{-1, 0}));
}

TEST_F(MrlMouseTest, LeavingTheStageReleasesTheButton) {
    host->pointerDown(5, 5);
    host->step();
    // Leaving counts as a release, so a button let go outside the stage does not stay held.
    host->pointerOut();
    EXPECT_EQ(frames(2), (std::vector<int>{-1, 0}));
    EXPECT_FALSE(mouse().pressed());
}

TEST_F(MrlMouseTest, WorldPositionSubtractsTheFlooredScroll) {
    mouse().update(10, 20, -100.5, -40);
    EXPECT_EQ(mouse().screenX, 10);
    EXPECT_EQ(mouse().screenY, 20);
    EXPECT_EQ(mouse().x, 10 - MrlUtil::floor(-100.5));
    // The scroll of -100.5 is taken as -102, and 10 + 102 = 112. The whole number -40 stays as it
    // is, so y is 20 + 40 = 60.
    EXPECT_EQ(mouse().x, 112);
    EXPECT_EQ(mouse().y, 60);
}

TEST_F(MrlMouseTest, InputStepReadsTheCurrentScreensPosition) {
    MrlState first, second;
    first.touchX = 100;
    first.touchY = 50;
    MrlGraphics::_state = &first;
    MrlGraphics::scroll = MrlPoint(-30, 0);
    MrlGraphics::updateInput();
    EXPECT_EQ(mouse().screenX, 100);
    // 100 - (-30) = 130.
    EXPECT_EQ(mouse().x, 130);
    // A new screen has seen no pointer event of its own yet.
    MrlGraphics::_state = &second;
    MrlGraphics::scroll = MrlPoint(0, 0);
    MrlGraphics::updateInput();
    EXPECT_EQ(mouse().screenX, 0);
    EXPECT_EQ(mouse().screenY, 0);
    // Both screens are locals, so the global pointer must be cleared before they go out of scope.
    MrlGraphics::_state = nullptr;
}

TEST_F(MrlMouseTest, CursorSprite) {
    EXPECT_FALSE(mouse().cursor);
    // Hiding and unloading must cope with there being no cursor yet.
    mouse().hide();
    mouse().unload();
    EXPECT_FALSE(mouse().cursor);

    mouse().show();
    ASSERT_TRUE(mouse().cursor);
    EXPECT_TRUE(mouse().cursor->visible);
    EXPECT_EQ(mouse().cursor->width, 8);
    mouse().update(40, 30, -10, 0);
    // The sprite sits at the world position, 40 + 10 = 50, while the screen position is 40.
    EXPECT_EQ(mouse().cursor->x, 50);
    EXPECT_EQ(mouse().cursor->y, 30);

    // Leaving hides it and remembers that it was shown; coming back restores that.
    platform::Event e;
    mouse().handleMouseOut(e);
    EXPECT_FALSE(mouse().cursor->visible);
    mouse().handleMouseOver(e);
    EXPECT_TRUE(mouse().cursor->visible);

    // An invisible cursor is dropped by unload; a visible one becomes the default.
    auto before = mouse().cursor;
    mouse().unload();
    EXPECT_NE(mouse().cursor, before);
    ASSERT_TRUE(mouse().cursor);
    mouse().hide();
    EXPECT_FALSE(mouse()._out);
    mouse().unload();
    EXPECT_FALSE(mouse().cursor);
}

TEST_F(MrlMouseTest, SystemPointerLook) {
    mouse().set("hand");
    EXPECT_EQ(host->stage().cursor, "hand");
    // Without an argument the look goes back to "auto".
    mouse().set();
    EXPECT_EQ(host->stage().cursor, "auto");
}
