/*
 * Checks the base object's value types, motion, screen position, hit tests, mounting, life cycle
 * and event listeners. Motion tests set MrlGraphics::elapsed by hand and position tests set
 * MrlGraphics::scroll, because the object reads both from there. The listener tests install their
 * own stage and look at two things that must agree: the records an object keeps in eventListeners,
 * and the calls the stage actually makes. Pausing keeps the records while kill, destroy and
 * removal from a screen clear them.
 */
#include "mirel/MrlObject.h"
#include "EngineFixture.h"
#include "mirel/MrlRect.h"
#include "mirel/MrlState.h"
#include "platform/Display.h"

#include <memory>
#include <string>
#include <vector>

using namespace mirel;

class MrlObjectTest : public EngineTest {};

TEST_F(MrlObjectTest, ValueTypes) {
    // Halves round upwards: 2.5 becomes 3 and -2.5 becomes -2, while 2.49 falls to 2.
    EXPECT_TRUE(MrlPoint(2.5, 7).intEquals({3, 7}));
    EXPECT_TRUE(MrlPoint(-2.5, 7).intEquals({-2, 7}));
    EXPECT_FALSE(MrlPoint(2.49, 7).intEquals({3, 7}));
    MrlRect r(10, 20, 30, 40);
    EXPECT_EQ(r.right(), 40);
    EXPECT_EQ(r.bottom(), 60);
    r.width = 5;
    // The right edge is worked out from x and width on each call, so the new width shows at once:
    // 10 + 5.
    EXPECT_EQ(r.right(), 15);
    EXPECT_EQ(r.getLeft(), 10);

    struct Case {
        MrlPoint p;
        const char* text;
    } cases[] = {{{3, 4}, "<3,4>"}, {{0.5, -2}, "<0.5,-2>"}, {{0, -0.25}, "<0,-0.25>"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.p.toString(), c.text);
    MrlPoint a(1.5, 2);
    MrlPoint b = a.clone();
    b.x = 9;
    // The clone shares nothing with its source, so changing b leaves a at 1.5.
    EXPECT_EQ(a.x, 1.5);
    EXPECT_EQ(b.y, 2);
}

TEST_F(MrlObjectTest, MotionAdvancesByTheAverageVelocity) {
    MrlGraphics::elapsed = 0.1;
    MrlObject o;
    o.acceleration.x = 100;
    o.updateMotion();
    EXPECT_DOUBLE_EQ(o.velocity.x, 10);
    // Velocity goes from 0 to 100 * 0.1 = 10 in this step. The position moves by the average of
    // the two, 5 * 0.1 = 0.5, and not by the final 10 * 0.1 = 1.
    EXPECT_DOUBLE_EQ(o.x, 0.5);
}

TEST_F(MrlObjectTest, OnlyVerticalTermsAreRoundedDown) {
    MrlGraphics::elapsed = 0.1;
    MrlObject a;
    // 0.9 * 0.1 = 0.09 of velocity: x keeps it, y rounds it down to 0, so a weak vertical
    // acceleration has no effect at all.
    a.acceleration = MrlPoint(0.9, 0.9);
    a.updateMotion();
    EXPECT_GT(a.velocity.x, 0);
    EXPECT_EQ(a.velocity.y, 0);

    MrlObject d;
    d.velocity = MrlPoint(10, 10);
    // The drag for this step is 0.05. It slows x a little, but on y it rounds down to 0 and the 10
    // stays.
    d.drag = MrlPoint(0.5, 0.5);
    d.updateMotion();
    EXPECT_LT(d.velocity.x, 10);
    EXPECT_EQ(d.velocity.y, 10);
}

TEST_F(MrlObjectTest, AngularMotionAndDisabledMotion) {
    MrlGraphics::elapsed = 0.1;
    MrlObject o;
    o.angularAcceleration = 100.7; // used as 100
    o.updateMotion();
    EXPECT_DOUBLE_EQ(o.angularVelocity, 10);
    // The angle uses the average as well: (0 + 10) / 2 * 0.1 = 0.5.
    EXPECT_DOUBLE_EQ(o.angle, 0.5);

    MrlObject still;
    // Switches off the whole step: the velocity stays 5 in spite of the acceleration, and neither
    // position nor angle changes.
    still.moves = false;
    still.velocity = MrlPoint(5, 5);
    still.acceleration = MrlPoint(100, 100);
    still.angularVelocity = 30;
    still.updateMotion();
    EXPECT_EQ(still.x, 0);
    EXPECT_EQ(still.y, 0);
    EXPECT_EQ(still.velocity.x, 5);
    EXPECT_EQ(still.angle, 0);
}

TEST_F(MrlObjectTest, ScreenPositionFloorsUnderTheScroll) {
    struct Case {
        double x, scroll, factor;
        double screen;
    } cases[] = {
        {9.99999999, 0, 1, 10}, {-10, 0, 1, -11},    {-9, 0, 1, -10},       {100, -37.5, 1, 61},
        {150, -100, 1, 50},     {150, -100, 0, 150}, {150, -100, 0.5, 100},
    };
    // A position a hair below 10 counts as 10, and the negative whole numbers land one lower, -10
    // at -11. A scroll of -37.5 is taken as -39, giving 100 - 39 = 61. The factor scales the
    // scroll first: 150 - 100 * 0.5 = 100, and a factor of 0 ignores it.
    for (const auto& c : cases) {
        MrlGraphics::scroll = MrlPoint(c.scroll, c.scroll);
        MrlObject o(c.x, c.x);
        o.scrollFactor = std::make_shared<MrlPoint>(c.factor, c.factor);
        MrlPoint p = o.getScreenXY();
        EXPECT_EQ(p.x, c.screen) << c.x << " under " << c.scroll;
        EXPECT_EQ(p.y, c.screen);
    }
    MrlGraphics::scroll = MrlPoint(-100, -40);
    MrlObject o(150, 60);
    MrlPoint p = o.getScreenXY();
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 20);
}

TEST_F(MrlObjectTest, OnScreenIncludesEdgeContact) {
    // On screen -9 becomes -10, so the right edge lands on 0 and still touches. -10 becomes -11,
    // ends at -1 and is off.
    MrlObject touching(-9, 0, 10, 10), off(-10, 0, 10, 10);
    EXPECT_TRUE(touching.onScreen());
    EXPECT_FALSE(off.onScreen());
    // The far side is inclusive too: an object starting at 480, 320 counts, one starting at 481
    // does not.
    MrlObject right(480, 320, 10, 10), beyond(481, 0, 10, 10);
    EXPECT_TRUE(right.onScreen());
    EXPECT_FALSE(beyond.onScreen());
    touching.destroy();
    EXPECT_FALSE(touching.onScreen());
}

TEST_F(MrlObjectTest, HitTestIsStrict) {
    MrlObject o(0, 0, 10, 10);
    // A point exactly on an edge misses, at 0 as well as at 10.
    EXPECT_FALSE(o.overlapsPoint(0, 5));
    EXPECT_TRUE(o.overlapsPoint(0.5, 5));
    EXPECT_FALSE(o.overlapsPoint(10, 5));
    // The box grows 16 to the left, and the width of 4 stretches the right side far enough to take
    // in 13. The new left edge at -16 is as strict as the old one.
    o.extendOverlap = MrlRect(-16, 0, 4, 0);
    EXPECT_TRUE(o.overlapsPoint(-15, 5));
    EXPECT_TRUE(o.overlapsPoint(13, 5));
    EXPECT_FALSE(o.overlapsPoint(-16, 5));
    // Passing true ignores the extension, so -15 misses while 5 still hits.
    EXPECT_FALSE(o.overlapsPoint(-15, 5, true));
    EXPECT_TRUE(o.overlapsPoint(5, 5, true));
}

TEST_F(MrlObjectTest, HitTestAddsTheWholeScrollBack) {
    // A screen-fixed object at screen (100, 100) under a scroll of (-50, 0):
    // the pointer at screen x 105 reports world x 155.
    MrlGraphics::scroll = MrlPoint(-50, 0);
    MrlObject o(100, 100, 10, 10);
    o.scrollFactor = std::make_shared<MrlPoint>(0, 0);
    // 155 + (-50) = 105, which lies between 100 and 110. The raw 105 would become 55 and miss.
    EXPECT_TRUE(o.overlapsPoint(155, 105));
    EXPECT_FALSE(o.overlapsPoint(105, 105));
}

TEST_F(MrlObjectTest, MountFollowsTheOtherObject) {
    auto base = std::make_shared<MrlObject>(100, 100);
    MrlObject o(10, 10);
    o.mount(base);
    // The offset is the object's own position minus the base's at the time of mounting: 10 - 100.
    EXPECT_EQ(o.mountOffsetX, -90);
    EXPECT_EQ(o.mountOffsetY, -90);
    base->x = 200;
    base->y = 50;
    // Moving the base has no effect until this update, which sets x to 200 - 90 = 110 and y to 50
    // - 90 = -40.
    o.update();
    EXPECT_EQ(o.x, 110);
    EXPECT_EQ(o.y, -40);
    o.unmount();
    base->x = 0;
    o.update();
    EXPECT_EQ(o.x, 110);
}

TEST_F(MrlObjectTest, KillThenResetRevives) {
    auto popup = std::make_shared<MrlObject>();
    MrlObject o;
    o.setPopup(popup);
    EXPECT_FALSE(popup->visible);
    popup->visible = true;
    // The popup is hidden again by its owner's update, so showing it lasts no longer than until
    // the next one.
    o.update();
    EXPECT_FALSE(popup->visible);
    o.kill();
    EXPECT_FALSE(o.exists);
    EXPECT_TRUE(o.dead);
    o.reset(5, 6);
    EXPECT_TRUE(o.exists);
    EXPECT_FALSE(o.dead);
    EXPECT_EQ(o.x, 5);
    EXPECT_EQ(o.y, 6);
    EXPECT_EQ(o.getPopup(), nullptr);
    EXPECT_TRUE(o.eventListeners.empty());
    EXPECT_FALSE(popup->dead); // detached, not destroyed
}

TEST_F(MrlObjectTest, DestroyIsFinalAndIdempotent) {
    auto popup = std::make_shared<MrlObject>();
    MrlObject o;
    o.setPopup(popup);
    o.destroy();
    // The popup has already been let go by the first call, so the second must not rely on it.
    o.destroy();
    EXPECT_TRUE(o.dead);
    EXPECT_FALSE(o.active);
    EXPECT_FALSE(o.exists);
    EXPECT_TRUE(popup->dead);
    EXPECT_EQ(o.getPopup(), nullptr);
    // A later screen position gets a fresh scroll factor.
    MrlPoint p = o.getScreenXY();
    EXPECT_EQ(p.x, 0);
}

TEST_F(MrlObjectTest, BoundingColour) {
    MrlObject o;
    EXPECT_EQ(o.getBoundingColor(), 0x7F00F225u);
    o.setSolid(false);
    EXPECT_EQ(o.getBoundingColor(), 0x7FFF0112u);
}

// Gives the engine a bare stage and fires events on it directly, without a host. Handlers append
// their name to calls, so both the number and the order of the calls can be checked.
class MrlObjectListenerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage = std::make_shared<platform::Stage>(480, 320);
        MrlGraphics::_stage = stage;
    }
    void fire(const std::string& type, bool withCapture = false) {
        platform::Event e;
        e.type = type;
        stage->dispatchEvent(e, withCapture);
    }
    std::shared_ptr<platform::Stage> stage;
    std::vector<std::string> calls;
    MrlHandler handler(const std::string& name) {
        return makeHandler([this, name](platform::Event&) { calls.push_back(name); });
    }
};

TEST_F(MrlObjectListenerTest, RecordsEveryRegistration) {
    MrlObject o;
    auto h = handler("a");
    o.addEventListener("keyDown", h, true, 7);
    ASSERT_EQ(o.eventListeners.size(), 1u);
    const auto& r = o.eventListeners[0];
    EXPECT_EQ(r.Type, "keyDown");
    // The record holds the very same handler pointer, which is what removal has to match.
    EXPECT_EQ(r.Listener, h);
    EXPECT_TRUE(r.UseCapture);
    EXPECT_EQ(r.Priority, 7);
}

TEST_F(MrlObjectListenerTest, CaptureRegistrationIsPausedAndResumedWithItsPriority) {
    MrlObject o;
    auto low = handler("low"), capture = handler("capture");
    MrlObject other;
    // Registered first on purpose: if "capture" still runs before "low", that comes from its
    // capture flag and priority and not from the order of registration.
    other.addEventListener("mouseDown", low, false, 0);
    o.addEventListener("mouseDown", capture, true, 5);
    fire("mouseDown", true);
    EXPECT_EQ(calls, (std::vector<std::string>{"capture", "low"}));

    calls.clear();
    o.pauseEventListeners();
    // Pausing takes the listener off the stage but keeps the record, which holds what resuming
    // needs.
    EXPECT_EQ(o.eventListeners.size(), 1u);
    fire("mouseDown", true);
    EXPECT_EQ(calls, (std::vector<std::string>{"low"}));

    calls.clear();
    // Registers again behind "low", so running first again shows that the recorded settings were
    // restored.
    o.resumeEventListeners();
    fire("mouseDown", true);
    EXPECT_EQ(calls, (std::vector<std::string>{"capture", "low"}));
}

TEST_F(MrlObjectListenerTest, PriorityOrdersResumedRegistrations) {
    MrlObject o, other;
    auto first = handler("first"), high = handler("high");
    other.addEventListener("keyUp", first);
    // Without capture, priority alone can put the later registration in front.
    o.addEventListener("keyUp", high, false, 3);
    o.pauseEventListeners();
    o.resumeEventListeners();
    fire("keyUp");
    EXPECT_EQ(calls, (std::vector<std::string>{"high", "first"}));
}

TEST_F(MrlObjectListenerTest, RemoveDropsTheFirstRecordOnlyClearDropsAll) {
    MrlObject o;
    auto h = handler("h");
    o.addEventListener("keyDown", h, false, 1);
    // The same handler may be registered twice. That makes two records and two calls, told apart
    // by priority.
    o.addEventListener("keyDown", h, false, 2);
    fire("keyDown");
    EXPECT_EQ(calls.size(), 2u);

    o.removeEventListener("keyDown", h);
    ASSERT_EQ(o.eventListeners.size(), 1u);
    // The record with priority 1 has gone and the one with 2 is left, so removal took the earliest
    // match.
    EXPECT_EQ(o.eventListeners[0].Priority, 2);
    calls.clear();
    fire("keyDown");
    EXPECT_EQ(calls.size(), 1u);

    o.addEventListener("keyDown", h);
    o.clearEventListeners();
    EXPECT_TRUE(o.eventListeners.empty());
    calls.clear();
    fire("keyDown");
    EXPECT_TRUE(calls.empty());
    // Asks the stage as well, since a listener left there would outlast the object's empty record
    // list.
    EXPECT_EQ(stage->listenerCount("keyDown"), 0u);
}

TEST_F(MrlObjectListenerTest, KillDestroyAndRemovalClearTheRecords) {
    MrlObject a, b, c;
    auto h = handler("h");
    a.addEventListener("keyDown", h);
    b.addEventListener("keyDown", h);
    c.addEventListener("keyDown", h);
    a.kill();
    b.destroy();
    // Three ways to lose listeners: killed, destroyed, or taken off a screen, here with a null
    // argument.
    c.onRemove(nullptr);
    fire("keyDown");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(a.eventListeners.empty() && b.eventListeners.empty() && c.eventListeners.empty());
}

TEST_F(MrlObjectListenerTest, WeakRegistrationDiesWithItsHandler) {
    MrlObject o;
    {
        auto h = handler("gone");
        o.addEventListener("keyDown", h);
        // With the record's share gone, h is the last owner. It dies at the closing brace and
        // leaves the stage nothing to call.
        o.eventListeners[0].Listener.reset();
    }
    fire("keyDown");
    EXPECT_TRUE(calls.empty());
}

TEST_F(MrlObjectListenerTest, ResumeWithoutStageDoesNothing) {
    MrlObject o;
    o.addEventListener("keyDown", handler("h"));
    o.pauseEventListeners();
    MrlGraphics::_stage.reset();
    o.resumeEventListeners();
    // The stage returns, but the resume that found none has registered nothing, so the next event
    // goes unheard. The record is still there, and the second resume succeeds.
    MrlGraphics::_stage = stage;
    fire("keyDown");
    EXPECT_TRUE(calls.empty());
    o.resumeEventListeners();
    fire("keyDown");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MrlObjectListenerTest, AnObjectOnlyItsScreenHoldsMayKillItselfInItsOwnListener) {
    MrlState screen;
    screen.create();
    MrlGraphics::_state = &screen;
    std::weak_ptr<MrlObject> watch;
    {
        auto o = std::make_shared<MrlObject>();
        MrlObject* raw = o.get();
        // Captures a raw pointer because a shared one would form a cycle, the object's record
        // owning the handler and the handler owning the object, and watch would not expire.
        o->addEventListener("keyDown", makeHandler([raw](platform::Event&) { raw->kill(); }));
        screen.add(o);
        watch = o;
    }
    // kill() takes the object off the screen, its last owner, while its own listener is still
    // running.
    fire("keyDown");
    EXPECT_TRUE(watch.expired()) << "the screen's removal let go of the last owner";
    EXPECT_EQ(stage->listenerCount("keyDown"), 0u);
    // The global pointer must not outlast the local screen.
    MrlGraphics::_state = nullptr;
    screen.destroy();
}
