/*
 * Follows a panel that slides in from a screen edge and out again. show() and hide() start a slide
 * whose progress depends on the clock, so the tests move time with frame() and check the position
 * just before and at the expected end. dropSpeed is the time in seconds of a full slide in, a
 * slide out takes half of it, and 0 finishes the slide within the call. Callbacks run when a slide
 * ends, and turning round midway shortens the time by the distance left.
 */
#include "mirel/MrlSlidingDialog.h"
#include "SoundFixture.h"
#include "WidgetFixture.h"
#include "platform/Audio.h"
#include "platform/AudioRecorder.h"

#include <cmath>
#include <memory>

using namespace mirel;

namespace {

class MrlSlidingDialogTest : public WidgetTest {
protected:
    MrlSlidingDialogPtr panel;
    int shownCalls = 0, hiddenCalls = 0;

    void SetUp() override {
        WidgetTest::SetUp();
        // With no direction given the panel belongs to the top edge. It keeps x 84, while y is
        // replaced by minus its height, -480.
        panel = std::make_shared<MrlSlidingDialog>(84, 0, 312, 480);
    }
    // One frame as the root runs it: the facility's step, then the panel's
    // update while its parent would update it.
    void frame(int64_t ms) {
        advance(ms);
        // A hidden panel is inactive and gets no update, just as its parent would pass it over.
        if (panel->active) panel->update();
    }
    std::function<void()> countShown() {
        return [this] { ++shownCalls; };
    }
    std::function<void()> countHidden() {
        return [this] { ++hiddenCalls; };
    }
};

} // namespace

TEST_F(MrlSlidingDialogTest, TallTopPanelShowsInPointThreeAndHidesInPointOneFive) {
    EXPECT_EQ(panel->x, 84);
    EXPECT_EQ(panel->y, -480);
    EXPECT_FALSE(panel->visible);
    EXPECT_FALSE(panel->active);

    panel->show(countShown());
    EXPECT_TRUE(panel->visible);
    EXPECT_TRUE(panel->active);
    EXPECT_TRUE(panel->isDropping);
    EXPECT_TRUE(MrlGraphics::rebakeAll);
    // Half of the 300 ms gives 1 - 0.5 x 0.5 = 0.75 of the way, so y is -480 + 360 = -120.
    frame(150);
    // Quadratic ease-out: three quarters of the way at half the time.
    EXPECT_EQ(panel->y, -120);
    // This makes 299 ms, one short of the end, so the slide must still be running and its callback
    // unused.
    frame(149);
    EXPECT_TRUE(panel->isDropping);
    EXPECT_EQ(shownCalls, 0);
    frame(1);
    EXPECT_FALSE(panel->isDropping);
    EXPECT_TRUE(panel->isDropped);
    EXPECT_EQ(panel->x, 84);
    EXPECT_EQ(panel->y, 0);
    EXPECT_EQ(shownCalls, 1);

    panel->hide(countHidden());
    // isDropped goes false as soon as hide() is called, not when the panel has left the screen.
    EXPECT_FALSE(panel->isDropped);
    // The full slide out takes 0.3 / 2 = 0.15 s, so 75 ms is its middle.
    frame(75);
    // Constant speed: half way at half the time.
    EXPECT_EQ(panel->y, -240);
    frame(74);
    EXPECT_EQ(hiddenCalls, 0);
    frame(1);
    EXPECT_EQ(hiddenCalls, 1);
    EXPECT_EQ(panel->y, -480);
    EXPECT_FALSE(panel->visible);
    EXPECT_FALSE(panel->active);
    EXPECT_FALSE(panel->isDropping);
    EXPECT_EQ(shownCalls, 1);
}

TEST_F(MrlSlidingDialogTest, RepeatedShowOrHideIsIgnoredAndStoresNothing) {
    // The panel is already hidden. The callback must not be kept, or it would run at the end of
    // some later hide.
    panel->hide(countHidden());
    EXPECT_FALSE(panel->hideCallback);
    EXPECT_FALSE(panel->isDropping);
    panel->dropSpeed = 0;
    panel->show();
    EXPECT_TRUE(panel->isDropped);
    panel->show(countShown());
    EXPECT_FALSE(panel->showCallback);
    EXPECT_EQ(shownCalls, 0);
}

TEST_F(MrlSlidingDialogTest, HideDuringASlideInTakesTheShareOfTheDistanceToTheOutTarget) {
    panel->show();
    frame(150);
    ASSERT_EQ(panel->y, -120);
    // 0.3 x |-480 - -120| / 480, halved: 0.1125 s.
    panel->hide(countHidden());
    // 112 ms is just short of 112.5 ms, and one more millisecond passes it.
    frame(112);
    EXPECT_EQ(hiddenCalls, 0);
    frame(1);
    EXPECT_EQ(hiddenCalls, 1);
    EXPECT_EQ(panel->y, -480);
}

TEST_F(MrlSlidingDialogTest, ShowDuringASlideOutTakesTheShareOfTheDistanceIn) {
    panel->dropSpeed = 0;
    panel->show();
    // A zero speed puts the panel in place at once, and the normal speed is then restored so that
    // the slide out takes time.
    panel->dropSpeed = 0.3;
    panel->hide();
    frame(75);
    ASSERT_EQ(panel->y, -240);
    // 0.3 x 240 / 480 = 0.15 s.
    panel->show(countShown());
    frame(149);
    EXPECT_EQ(shownCalls, 0);
    frame(1);
    EXPECT_EQ(shownCalls, 1);
    EXPECT_EQ(panel->y, 0);
}

TEST_F(MrlSlidingDialogTest, ShowBeforeASlideOutHasMovedEndsAtOnce) {
    panel->dropSpeed = 0;
    panel->show();
    panel->dropSpeed = 0.3;
    panel->hide(countHidden());
    // The panel has not moved, so the distance to go and with it the duration are 0, and show()
    // finishes before it returns.
    panel->show(countShown());
    EXPECT_EQ(shownCalls, 1);
    EXPECT_TRUE(panel->isDropped);
    EXPECT_EQ(panel->y, 0);
    // 200 ms is longer than the 150 ms slide out would have lasted, so this proves that slide was
    // dropped along with its callback.
    frame(200);
    EXPECT_EQ(hiddenCalls, 0);
    EXPECT_TRUE(panel->visible);
}

TEST_F(MrlSlidingDialogTest, HideCallbackStaysAndShowCallbackRunsOnce) {
    panel->dropSpeed = 0;
    panel->show(countShown());
    panel->hide(countHidden());
    panel->show();
    // No callback is passed, yet the one from the first hide() runs again, giving two calls. The
    // show callback is forgotten after its first run, so the second show() adds nothing.
    panel->hide();
    EXPECT_EQ(shownCalls, 1);
    EXPECT_EQ(hiddenCalls, 2);
}

TEST_F(MrlSlidingDialogTest, EdgePositionsByDirection) {
    // The edge positions are worked out from the screen size, so it is fixed before the panels are
    // made.
    MrlGraphics::width = 480;
    MrlGraphics::height = 480;
    struct Case {
        int direction;
        // The three positions are where the constructor puts the panel, where it rests when shown
        // and where a slide out ends.
        double startX, startY, shownX, shownY, outX, outY;
    };
    // For the top and left edges the end of a slide out equals the start. For the bottom and right
    // it lies one panel size further: a panel 100 high starts at 480, rests at 380 and leaves to
    // 580. The coordinate across the slide keeps the value given.
    const Case cases[] = {
        {MrlSlidingDialog::TOP, 5, -100, 5, 0, 5, -100},
        {MrlSlidingDialog::BOTTOM, 5, 480, 5, 380, 5, 580},
        {MrlSlidingDialog::LEFT, -50, 7, 0, 7, -50, 7},
        {MrlSlidingDialog::RIGHT, 480, 7, 430, 7, 530, 7},
    };
    for (const Case& c : cases) {
        panel = std::make_shared<MrlSlidingDialog>(5, 7, 50, 100, c.direction);
        EXPECT_EQ(panel->x, c.startX) << c.direction;
        EXPECT_EQ(panel->y, c.startY) << c.direction;
        panel->dropSpeed = 0;
        panel->show();
        EXPECT_EQ(panel->x, c.shownX) << c.direction;
        EXPECT_EQ(panel->y, c.shownY) << c.direction;
        panel->hide();
        EXPECT_EQ(panel->x, c.outX) << c.direction;
        EXPECT_EQ(panel->y, c.outY) << c.direction;
    }
}

TEST_F(MrlSlidingDialogTest, EverySlideStepIsOnWholePixels) {
    // An odd height makes the eased positions fall between pixels unless they are rounded.
    panel = std::make_shared<MrlSlidingDialog>(0, 0, 100, 77);
    panel->show();
    for (int i = 0; i < 12; ++i) {
        // Steps of 33, 33 and 34 ms add up to 100, so twelve frames cover 400 ms and outlast the
        // slide in, and the six below cover 200 ms and outlast the slide out.
        frame(i % 3 == 2 ? 34 : 33);
        EXPECT_EQ(panel->targetY, std::floor(panel->targetY));
    }
    panel->hide();
    for (int i = 0; i < 6; ++i) {
        frame(i % 3 == 2 ? 34 : 33);
        EXPECT_EQ(panel->targetY, std::floor(panel->targetY));
    }
}

TEST_F(MrlSlidingDialogTest, MembersRideAlong) {
    auto m = std::make_shared<MrlSprite>(10, 20);
    panel->add(m);
    panel->dropSpeed = 0;
    panel->show();
    // Members hold screen positions: the offset (10, 20) plus the panel's (84, 0) gives (94, 20).
    // After hiding, -480 + 20 gives -460.
    EXPECT_EQ(m->x, 94);
    EXPECT_EQ(m->y, 20);
    panel->hide();
    EXPECT_EQ(m->y, -460);
}

TEST_F(MrlSlidingDialogTest, ASlideEndsSilentlyWithAPanelThatIsGone) {
    panel->show(countShown());
    // The running slide must not keep the panel alive or use it afterwards. 400 ms is well past
    // the 300 ms at which the callback would have run.
    panel.reset();
    advance(400);
    EXPECT_EQ(shownCalls, 0);
}

TEST_F(MrlSlidingDialogTest, EachSlidePlaysItsSoundAsItStarts) {
    auto recorder = std::make_shared<platform::AudioRecorder>();
    platform::Audio::setBackend(recorder);
    auto showSound = panel->setShowSound(sound_test::blip);
    // The panel keeps one sound object for showing and loads the new clip into it, so a pointer
    // from the first call stays valid. That is why show() starts tune and not blip.
    EXPECT_EQ(panel->setShowSound(sound_test::tune), showSound);
    panel->setHideSound(sound_test::blip);
    auto started = [&] {
        std::vector<std::string> names;
        for (const auto& r : recorder->log())
            if (r.kind == platform::AudioRecorder::Kind::START) names.push_back(r.sound);
        return names;
    };
    panel->show();
    // No frame has passed yet, so the sound belongs to the show() call itself.
    EXPECT_EQ(started(), (std::vector<std::string>{"clip1000"}));
    frame(300);
    panel->hide();
    EXPECT_EQ(started(), (std::vector<std::string>{"clip1000", "clip300"}));
    panel.reset();
    platform::Audio::close();
}
