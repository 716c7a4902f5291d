/*
 * Drives a button with pointer events on a headless stage and checks its look, clicks, listener
 * order, blink and hit area. Every host step runs onFrame, which moves MrlTimer on and updates the
 * current button; the button's first update is what registers its listeners. A release reaches the
 * callback at once, so clicks can be read without a step, whereas a change of look shows after the
 * next update. The journal records the order in which callbacks, sounds and listeners ran.
 */
#include "mirel/MrlButton.h"
#include "WidgetInputFixture.h"
#include "mirel/MrlTimer.h"

#include <memory>

using namespace mirel;

namespace {

class MrlButtonTest : public WidgetInputTest {
protected:
    MrlButtonPtr button;
    int clicks = 0;

    void SetUp() override {
        WidgetInputTest::SetUp();
        button = std::make_shared<MrlButton>(100, 100, 50, 20, [this] {
            ++clicks;
            journal().push_back("callback");
        });
        onFrame = [this] {
            // No root runs here, so the fixture moves the timer's total itself, by the same
            // thirtieth of a second as elapsed.
            MrlTimer::_total += 1.0 / 30;
            // Tests may drop, replace or destroy the button between frames, hence the checks.
            if (button && button->exists && button->active) button->update();
        };
        // Starts with the pointer off the button and gives it the first update, without which it
        // would not hear clicks.
        host->pointerMove(5, 5);
        host->step();
    }
    void TearDown() override {
        // The button goes while the host whose stage it listens to still exists.
        button.reset();
        WidgetInputTest::TearDown();
    }
    // Both sprites are checked, because a button showing both or neither has neither look.
    bool onLook() const { return button->_on->visible && !button->_off->visible; }
    bool offLook() const { return button->_off->visible && !button->_on->visible; }
    // Without a root nothing moves the pointer at the press: it is moved
    // to the spot a frame before.
    void click(double x, double y) {
        drive->moveTo(x, y);
        drive->step();
        drive->click(x, y);
        drive->step();
    }
};

} // namespace

TEST_F(MrlButtonTest, LookTable) {
    struct Case {
        bool toggle, over, held, on;
    };
    // The on look shows when toggle differs from "over and not held". Toggled on and hovered gives
    // off; pressing as well gives on again.
    const Case cases[] = {
        {false, false, false, false}, {false, true, false, true}, {false, true, true, false},
        {true, false, false, true},   {true, true, false, false}, {true, true, true, true},
    };
    for (const Case& c : cases) {
        button->setOn(c.toggle);
        const double px = c.over ? 120 : 5;
        host->pointerMove(px, 110);
        if (c.held) host->pointerDown(px, 110);
        host->step(2);
        EXPECT_EQ(onLook(), c.on) << c.toggle << c.over << c.held;
        EXPECT_EQ(offLook(), !c.on) << c.toggle << c.over << c.held;
        // Released away from the button, so a held row does not end in a click.
        if (c.held) host->pointerUp(5, 5);
        host->pointerMove(5, 5);
        host->step();
    }
}

TEST_F(MrlButtonTest, ActiveAndDisabledMarksOverrideTheLook) {
    // Marked active, the button stays lit while pressed under the pointer, where the table above
    // would give the off look. Disabled, it stays unlit even though the pointer is over it.
    button->setActive(true);
    host->pointerMove(120, 110);
    host->pointerDown(120, 110);
    host->step(2);
    EXPECT_TRUE(onLook());
    host->pointerUp(120, 110);
    host->step();
    button->setActive(false);
    button->setDisabled(true);
    host->step();
    EXPECT_TRUE(offLook());
    EXPECT_EQ(clicks, 1);
}

TEST_F(MrlButtonTest, SharedSpriteIsAlwaysShown) {
    auto icon = std::make_shared<MrlSprite>();
    icon->createGraphic(30, 30, 0xFF00FF00);
    button->loadGraphic(icon);
    EXPECT_EQ(button->width, 30);
    // One sprite serves as both looks and is held as one member, so hiding the off look must not
    // hide it while hovered.
    EXPECT_EQ(button->members.size(), 1u);
    for (double px : {5.0, 110.0}) {
        host->pointerMove(px, 110);
        host->step();
        EXPECT_TRUE(icon->visible);
    }
    // A text serving both looks likewise.
    auto caption = std::make_shared<MrlText>(0, 0, 30, "Map");
    button->loadText(caption);
    host->pointerMove(5, 5);
    host->step();
    EXPECT_TRUE(caption->visible);
    EXPECT_EQ(button->getText(), caption);
}

TEST_F(MrlButtonTest, NeverUpdatedButtonIsDeaf) {
    int other = 0;
    // This button is never handed to onFrame, so it gets no first update and registers no
    // listeners, although the click falls inside its rectangle.
    auto deaf = std::make_shared<MrlButton>(0, 200, 50, 20, [&] { ++other; });
    click(10, 210);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(deaf->_initialized);
}

TEST_F(MrlButtonTest, ListenersKeepThePhaseAndPriorityOfTheFirstUpdate) {
    ASSERT_TRUE(button->_initialized);
    // Too late to matter: the two listeners were registered by the update in SetUp and keep the
    // settings of that moment.
    button->configEvent(5, true, true);
    host->step();
    ASSERT_EQ(button->eventListeners.size(), 2u);
    for (const auto& r : button->eventListeners) {
        EXPECT_FALSE(r.UseCapture);
        EXPECT_EQ(r.Priority, 0);
    }
}

TEST_F(MrlButtonTest, InvisibleButtonStillClicksOverItsWholeRectangle) {
    button = std::make_shared<MrlButton>(
        200, 50, 150, 24, [this] { ++clicks; }, 0, 0);
    host->step();
    EXPECT_EQ(button->_off->getPixels()->getPixel32(10, 10), 0u);
    EXPECT_EQ(button->_on->getPixels()->getPixel32(10, 10), 0u);
    // The rectangle spans x 200 to 350 and y 50 to 74. The first two clicks fall one pixel inside
    // opposite corners, the third one pixel past the right edge.
    click(201, 51);
    click(349, 73);
    EXPECT_EQ(clicks, 2);
    click(351, 60);
    EXPECT_EQ(clicks, 2);
}

TEST_F(MrlButtonTest, AClickIsAReleaseOverTheButton) {
    // Where the press began does not matter: pressed outside and released over the button is a
    // click, while the reverse below is not.
    host->pointerMove(5, 5);
    host->step();
    host->pointerDown(5, 5);
    host->step();
    host->pointerMove(120, 110);
    host->step();
    host->pointerUp(120, 110);
    EXPECT_EQ(clicks, 1);

    host->step();
    host->pointerDown(120, 110);
    host->step();
    host->pointerMove(5, 5);
    host->step();
    host->pointerUp(5, 5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MrlButtonTest, CaptureAndStopKeepThePressFromTheScreenAndThePointer) {
    button = std::make_shared<MrlButton>(100, 100, 50, 20, [this] { ++clicks; });
    // Must come before the step, since the first update reads the priority, capture and stop
    // settings when it registers the listeners.
    button->configEvent(5, true, true);
    host->step();
    int screenSaw = 0;
    ids.push_back(host->stage().addEventListener(platform::events::MOUSE_DOWN, [&](auto&) { ++screenSaw; }));
    ids.push_back(host->stage().addEventListener(platform::events::MOUSE_UP, [&](auto&) { ++screenSaw; }));

    click(120, 110);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(screenSaw, 0);
    // The mouse object hears the press through an ordinary stage listener, so a press stopped in
    // the capture phase leaves it unpressed.
    EXPECT_EQ(mouse()._current, 0);

    // Pressed over it, released elsewhere: only the release goes through.
    host->pointerDown(120, 110);
    host->step();
    EXPECT_FALSE(mouse().pressed());
    host->pointerMove(5, 5);
    host->step();
    host->pointerUp(5, 5);
    EXPECT_EQ(screenSaw, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MrlButtonTest, StopLeavesTheOtherCaptureListenersTheirTurn) {
    button = std::make_shared<MrlButton>(100, 100, 50, 20, [this] {
        ++clicks;
        journal().push_back("button");
    });
    button->configEvent(5, true, true);
    host->step();
    ids.push_back(host->stage().addEventListener(
        platform::events::MOUSE_UP, [&](auto&) { journal().push_back("capture 0"); }, true, 0));
    ids.push_back(host->stage().addEventListener(
        platform::events::MOUSE_UP, [&](auto&) { journal().push_back("capture 9"); }, true, 9));
    ids.push_back(host->stage().addEventListener(platform::events::MOUSE_UP,
                                                 [&](auto&) { journal().push_back("bubbling"); }));
    // Capture listeners run by falling priority: 9, the button's 5, then 0. The button's stop lets
    // the rest of the capture listeners finish but keeps the event from the bubbling one.
    click(120, 110);
    EXPECT_EQ(journal(), (std::vector<std::string>{"capture 9", "button", "capture 0"}));
    journal().clear();
    // Away from the button nothing is stopped.
    click(5, 5);
    EXPECT_EQ(journal(), (std::vector<std::string>{"capture 9", "capture 0", "bubbling"}));
}

TEST_F(MrlButtonTest, ClickSoundFollowsTheCallbackWhileEffectsAreOn) {
    button->setClickSound(widget_test::selectSound);
    click(120, 110);
    EXPECT_EQ(journal(), (std::vector<std::string>{"callback", "select"}));
    // Turning effects off silences the sound but leaves the callback working.
    SoundEffectsManager::enabled = false;
    journal().clear();
    click(120, 110);
    EXPECT_EQ(journal(), (std::vector<std::string>{"callback"}));
}

TEST_F(MrlButtonTest, BlinkIsElevenStepsFiveFlashes) {
    button->doFlash();
    std::vector<bool> lit;
    for (int i = 0; i < 40; ++i) {
        host->step();
        lit.push_back(onLook());
    }
    // Every third frame a step: lit on the 3rd to 5th frame, released on the
    // 6th to 8th, ..., the eleventh step (33rd frame) ends it.
    for (int i = 0; i < 40; ++i) {
        const int frameNo = i + 1;
        // Frames fall into groups of three from frame 3 on, and even groups are lit. Frame 4 is in
        // group 0, lit; frame 7 in group 1, unlit; frames 27 to 29 form group 8, the fifth and
        // last flash.
        const bool want = frameNo >= 3 && frameNo < 33 && ((frameNo - 3) / 3) % 2 == 0;
        EXPECT_EQ(lit[static_cast<size_t>(i)], want) << frameNo;
    }
    EXPECT_EQ(button->flashCount, 0);
}

TEST_F(MrlButtonTest, ScaledOffSpriteHitsWithinItsDrawnBand) {
    auto icon = std::make_shared<MrlSprite>();
    icon->createGraphic(50, 50);
    // The sprite shrinks about its centre: 50 * 0.44 = 22 high, centred on 100 + 25 = 125, which
    // gives the band from 114 to 136.
    icon->scale = MrlPoint(1, 0.44);
    button = std::make_shared<MrlButton>(100, 100, 50, 20);
    button->loadGraphic(icon);
    host->step();
    EXPECT_DOUBLE_EQ(button->height, 22);
    // The band is drawn from 114 to 136.
    EXPECT_FALSE(button->overlapsPoint(120, 113));
    EXPECT_TRUE(button->overlapsPoint(120, 115));
    EXPECT_TRUE(button->overlapsPoint(120, 135));
    EXPECT_FALSE(button->overlapsPoint(120, 137));
    // The extension lifts the top of the hit area by 8, from 114 to 106, so 108 now hits. Passing
    // true tests the band without the extension.
    button->extendOverlap = MrlRect(0, -8, 0, 8);
    EXPECT_TRUE(button->overlapsPoint(120, 108));
    EXPECT_FALSE(button->overlapsPoint(120, 108, true));
}

TEST_F(MrlButtonTest, OnSpriteKeepsItsCallersPosition) {
    auto off = std::make_shared<MrlSprite>();
    off->createGraphic(40, 40, 0xFFFFFFFF);
    auto on = std::make_shared<MrlSprite>(3, 4);
    on->createGraphic(40, 40, 0x99FFFFFF);
    button = std::make_shared<MrlButton>(10, 10, 50, 20);
    button->loadGraphic(off, on);
    EXPECT_EQ(button->members.size(), 2u);
    host->step();
    // The off sprite sits at the button's own position, while the on sprite's (3, 4) is kept as an
    // offset: 10 + 3 and 10 + 4.
    EXPECT_EQ(off->x, 10);
    EXPECT_EQ(on->x, 13);
    EXPECT_EQ(on->y, 14);
    EXPECT_EQ(on->scrollFactor, button->scrollFactor);
}

TEST_F(MrlButtonTest, DestroyRemovesTheListeners) {
    button->destroy();
    click(120, 110);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->eventListeners.empty());
}

TEST_F(MrlButtonTest, ACallbackMayReplaceItselfAndLetGoOfTheButton) {
    // A two-state button swaps its own callback; the closure that runs is
    // still read after the swap.
    const std::string name = "first";
    // The running closure replaces itself, then reads its captured name, then drops the fixture's
    // pointer. Both closure and button must therefore stay alive until the call returns, and
    // "second" is not logged by this click.
    button->setCallback([this, name] {
        button->setCallback([this] { journal().push_back("second"); });
        journal().push_back(name);
        button.reset();
    });
    click(120, 110);
    EXPECT_FALSE(button);
    EXPECT_EQ(journal(), (std::vector<std::string>{"first"}));
}
