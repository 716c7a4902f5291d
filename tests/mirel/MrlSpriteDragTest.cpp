/*
 * Exercises sprite dragging with simulated pointer input. The fixture's onFrame hook passes the
 * stored pointer position to mouse() and then updates the group, so a held sprite follows once a
 * frame has run. Presses, releases and leaving the stage go through host, after which the tests
 * read the sprite's drag fields, the shared slot mouse().dragSprite and the log written by the
 * callbacks. The order in which sprites switch dragging on matters, because the last one takes the
 * slot.
 */
#include "InputFixture.h"
#include "mirel/MrlGroup.h"
#include "mirel/MrlSprite.h"

#include <string>
#include <vector>

using namespace mirel;

// Sprites of 8 x 8 pixels on a group that the frame updates; the pointer
// position comes from the frame's input step, so each move is followed by a
// frame before the press that reads it.
class MrlSpriteDragTest : public InputTest {
protected:
    MrlGroupPtr group = std::make_shared<MrlGroup>();
    int touchX = 0, touchY = 0;
    std::vector<std::string> log;

    void SetUp() override {
        InputTest::SetUp();
        group->update();
        onFrame = [this] {
            mouse().update(touchX, touchY, MrlGraphics::scroll.x, MrlGraphics::scroll.y);
            group->update();
        };
    }
    // The callbacks copy name, since the reference parameter ends with this call while the sprite
    // lives on. Tests that create two sprites rely on this helper switching dragging on in
    // creation order.
    MrlSpritePtr sprite(double x, double y, const std::string& name) {
        auto s = std::make_shared<MrlSprite>(x, y);
        s->dragStartCallback = [this, name] { log.push_back(name + " start"); };
        s->dragStopCallback = [this, name] { log.push_back(name + " stop"); };
        group->add(s);
        s->toggleDrag(true);
        return s;
    }
    // The fields must be set before step(), because onFrame reads them when the frame runs.
    void moveTo(int x, int y) {
        touchX = x;
        touchY = y;
        host->pointerMove(x, y);
        host->step();
    }
};

TEST_F(MrlSpriteDragTest, PressOverTheSpriteDragsItUntilRelease) {
    auto s = sprite(100, 100, "s");
    // (50, 50) lies outside the sprite's 100..107 square, so this press must neither start a drag
    // nor reach the start callback.
    moveTo(50, 50);
    host->pointerDown(50, 50);
    EXPECT_FALSE(s->isDragging);
    EXPECT_TRUE(log.empty());
    host->pointerUp(50, 50);

    moveTo(103, 102);
    host->pointerDown(103, 102);
    EXPECT_TRUE(s->isDragging);
    EXPECT_EQ(mouse().dragSprite.lock(), s);
    // The offset is the grab point inside the sprite, 103 - 100 = 3 across and 102 - 100 = 2 down.
    // Keeping it stops the sprite from jumping to the pointer: at (203, 152) it stands at (200,
    // 150).
    EXPECT_EQ(s->dragOffset->x, 3);
    EXPECT_EQ(s->dragStartPoint->x, 100);
    moveTo(203, 152);
    EXPECT_EQ(s->x, 200);
    EXPECT_EQ(s->y, 150);
    host->pointerUp(203, 152);
    EXPECT_FALSE(s->isDragging);
    EXPECT_FALSE(mouse().dragSprite.lock());
    EXPECT_EQ(s->dragStopPoint->x, 200);
    moveTo(300, 300);
    EXPECT_EQ(s->x, 200);
    EXPECT_EQ(log, (std::vector<std::string>{"s start", "s stop"}));
}

TEST_F(MrlSpriteDragTest, TheLastListenerHoldsTheSlotAndOnlyItFollows) {
    auto a = sprite(100, 100, "a");
    auto b = sprite(102, 102, "b");
    // The squares 100..107 and 102..109 both contain 105, so one press starts both drags.
    moveTo(105, 105);
    host->pointerDown(105, 105);
    EXPECT_TRUE(a->isDragging);
    EXPECT_TRUE(b->isDragging);
    EXPECT_EQ(mouse().dragSprite.lock(), b);
    moveTo(155, 105);
    EXPECT_EQ(a->x, 100);
    // b was grabbed at 105 - 102 = 3, hence 155 - 3 = 152. The release then reports a stop for b
    // alone, as a no longer holds the slot.
    EXPECT_EQ(b->x, 152);
    host->pointerUp(155, 105);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start", "b stop"}));
}

TEST_F(MrlSpriteDragTest, LeavingTheStageReturnsTheSpriteBeforeStop) {
    auto s = sprite(100, 100, "s");
    MrlPoint atStop;
    // Records the position at the moment of the callback, which shows that the sprite is already
    // back at its start when stop is reported. dragStopPoint still keeps the place reached by
    // dragging, 301 - 1 = 300.
    s->dragStopCallback = [&] { atStop = MrlPoint(s->x, s->y); };
    moveTo(101, 101);
    host->pointerDown(101, 101);
    moveTo(301, 201);
    ASSERT_EQ(s->x, 300);
    host->pointerOut();
    EXPECT_EQ(atStop.x, 100);
    EXPECT_EQ(atStop.y, 100);
    EXPECT_EQ(s->dragStopPoint->x, 300);
    EXPECT_FALSE(mouse().dragSprite.lock());
}

TEST_F(MrlSpriteDragTest, ToggleKeepsOneSetOfListenersAndOffEmptiesTheSlot) {
    namespace ev = platform::events;
    // Counts are taken before the sprite exists, so listeners the fixture may have added do not
    // affect the comparison.
    const size_t down = host->stage().listenerCount(ev::MOUSE_DOWN);
    const size_t out = host->stage().listenerCount(ev::MOUSE_OUT);
    auto s = sprite(100, 100, "s");
    // The helper has already switched dragging on, so this second call must not register another
    // pair of listeners.
    s->toggleDrag(true);
    EXPECT_EQ(host->stage().listenerCount(ev::MOUSE_DOWN), down + 1);
    EXPECT_EQ(host->stage().listenerCount(ev::MOUSE_OUT), out + 1);
    EXPECT_EQ(s->eventListeners.size(), 2u);

    moveTo(101, 101);
    host->pointerDown(101, 101);
    ASSERT_EQ(mouse().dragSprite.lock(), s);
    // Switching off in the middle of a drag has to end it as well, or the slot would still name a
    // sprite that no longer listens.
    s->toggleDrag(false);
    EXPECT_FALSE(mouse().dragSprite.lock());
    EXPECT_FALSE(s->isDragging);
    EXPECT_EQ(host->stage().listenerCount(ev::MOUSE_DOWN), down);
    EXPECT_EQ(host->stage().listenerCount(ev::MOUSE_OUT), out);
}

TEST_F(MrlSpriteDragTest, KillAndDestroySwitchDraggingOff) {
    namespace ev = platform::events;
    const size_t out = host->stage().listenerCount(ev::MOUSE_OUT);
    auto k = sprite(100, 100, "k");
    auto d = sprite(200, 100, "d");
    k->kill();
    d->destroy();
    for (auto& s : {k, d}) {
        EXPECT_FALSE(s->dragEnabled);
        EXPECT_FALSE(s->dragStartCallback);
        EXPECT_FALSE(s->dragStartPoint);
    }
    EXPECT_EQ(host->stage().listenerCount(ev::MOUSE_OUT), out);
    // A sprite dropped with dragging on leaves nothing on the stage.
    {
        // This sprite is not added to the group, which would share ownership. The closing brace
        // drops the last owner here, so a listener that owned the sprite would keep it alive and
        // fail the count.
        auto gone = std::make_shared<MrlSprite>();
        gone->toggleDrag(true);
    }
    EXPECT_EQ(host->stage().listenerCount(ev::MOUSE_OUT), out);
}

TEST_F(MrlSpriteDragTest, InvisibleOrInactiveSpritesIgnorePresses) {
    auto s = sprite(100, 100, "s");
    moveTo(101, 101);
    s->visible = false;
    host->pointerDown(101, 101);
    EXPECT_FALSE(s->isDragging);
    host->pointerUp(101, 101);
    // Visibility is restored before active is cleared, so the second press tests the active flag
    // by itself.
    s->visible = true;
    s->active = false;
    host->pointerDown(101, 101);
    EXPECT_FALSE(s->isDragging);
}

TEST_F(MrlSpriteDragTest, ADragCallbackMayDestroyTheSprite) {
    auto s = sprite(100, 100, "s");
    const std::string name = "s";
    // The closure uses its captured name after destroy(), so a running callback has to outlive the
    // call that clears the sprite's drag state.
    s->dragStopCallback = [this, s, name] {
        s->destroy();
        log.push_back(name + " stop");
    };
    moveTo(103, 102);
    host->pointerDown(103, 102);
    host->pointerUp(103, 102);
    EXPECT_EQ(log, (std::vector<std::string>{"s start", "s stop"}));
    EXPECT_FALSE(s->dragEnabled);
}
