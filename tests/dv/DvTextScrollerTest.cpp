/*
 * Runs a scrolling story on a plain screen inside the running program and checks when presses
 * count, what runs on arrival and on the last press, and where columns land. The fixture puts an
 * empty DvState on screen, story() adds a scroller that is not yet started, and the tests register
 * callbacks before startScroll() and then move game time by frames. A press works in two stages:
 * the first brings the text to finalY(), the next completes the story. The last two tests use the
 * same fixture for the screen's cursor and its full-screen key.
 */
#include "dv/GameDriver.h"

#include "assets/pictures/SpriteKnightEntry.h"
#include "dv/states/DvState.h"
#include "dv/ui/DvTextScroller.h"
#include "mirel/MrlGraphics.h"
#include "platform/Tweener.h"

#include <gtest/gtest.h>

namespace k = platform::key;
using gamedriver::GameDriver;

namespace {

// The program on a plain game screen holding one story.
class ScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = std::make_shared<dv::DvState>();
        mirel::MrlGraphics::setState(screen);
        game.step(2);
    }

    // The scroll is not started here, so a test can still add its callbacks before the first frame
    // of movement.
    dv::DvTextScrollerPtr story(const std::string& text = "A story.") {
        auto s = std::make_shared<dv::DvTextScroller>(&dv::SpriteKnightEntry::imageClass());
        s->addColumn(60, 520, text, true, "", 32);
        screen->add(s);
        return s;
    }
    // The resting place is the column centred on the screen and cut to a whole number: a column
    // 201 high on a screen of 320 rests at 59, from 59.5.
    int finalY(const dv::DvTextScroller& s) const {
        return static_cast<int>((mirel::MrlGraphics::height - s.cols[0]->height) / 2);
    }
    void click() {
        game.app->click(100, 100);
        game.step();
    }

    GameDriver game;
    std::shared_ptr<dv::DvState> screen;
};

} // namespace

TEST_F(ScrollerTest, APressCountsAfterTheMinimumTimePutsTheTextInPlaceAndTheNextContinues) {
    auto s = story();
    int whileCalls = 0, completions = 0;
    s->whileScrolling({[&] { ++whileCalls; }});
    s->onComplete([&] { ++completions; });
    s->startScroll(6);
    // The two presses fall about 0.2 s and 0.4 s after the start, on either side of the minimum
    // time, so the first is ignored and the second moves the text into place.
    game.stepSeconds(0.2);
    click();
    EXPECT_FALSE(s->arrived());
    game.stepSeconds(0.2);
    click();
    ASSERT_TRUE(s->arrived());
    EXPECT_EQ(s->cols[0]->y, finalY(*s));
    game.step();
    // Arrival has run the whileScrolling function once, while completion still waits for a further
    // press.
    EXPECT_EQ(whileCalls, 1);
    EXPECT_EQ(completions, 0);
    game.tapKey(k::SPACE);
    game.step();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s->splash);
    EXPECT_FALSE(s->listening());
    // The text stays until its screen removes it; more presses do nothing.
    EXPECT_TRUE(screen->defaultGroup->has(s) && s->has(s->cols[0]));
    click();
    EXPECT_EQ(completions, 1);
}

TEST_F(ScrollerTest, LeftAloneTheTextRisesForTheSharedDurationAndOnePressContinues) {
    auto first = story();
    first->startScroll(8);
    EXPECT_EQ(dv::DvTextScroller::Duration, 8);
    // The duration given to the first story is static and outlives it. The second startScroll()
    // passes none, so it also takes 8 s: not there at 7.5 s, in place by 8.1 s.
    first->destroy();
    auto s = story();
    int completions = 0;
    s->onComplete([&] { ++completions; });
    s->startScroll();
    game.stepSeconds(7.5);
    EXPECT_FALSE(s->arrived());
    EXPECT_GT(s->cols[0]->y, finalY(*s));
    game.stepSeconds(0.6);
    EXPECT_TRUE(s->arrived());
    EXPECT_EQ(s->cols[0]->y, finalY(*s));
    click();
    EXPECT_EQ(completions, 1);
}

TEST_F(ScrollerTest, ArrivalPausesEveryRunningTweenForGood) {
    double value = 0;
    // This tween has nothing to do with the story and needs 20 s, so it cannot have ended by
    // itself in the 2.5 s used here. A value that stands still must come from the pause.
    platform::Tweener::shared().tween(&value, 20, {{"v", &value, 100}});
    auto s = story();
    s->startScroll(6);
    game.stepSeconds(0.5);
    click();
    const double paused = value;
    EXPECT_GT(paused, 0);
    game.stepSeconds(2);
    EXPECT_EQ(value, paused);
}

TEST_F(ScrollerTest, FunctionsAddedWhileTheListRunsRunInTheSamePassLaterOnesAtTheLastPress) {
    auto s = story();
    std::vector<std::string> calls;
    // The function extends the very list that is being run, so the pass has to survive the list
    // growing under it and go on to the new entry.
    s->whileScrolling({[&] {
        calls.push_back("first");
        s->whileScrolling({[&] { calls.push_back("added"); }});
    }});
    s->startScroll(6);
    game.stepSeconds(0.4);
    click();
    game.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    s->whileScrolling({[&] { calls.push_back("late"); }});
    // The pass is over, so frames alone do not run the late function; it waits for the press that
    // completes the story.
    game.step(3);
    EXPECT_EQ(calls.size(), 2u);
    click();
    EXPECT_EQ(calls.back(), "late");
}

TEST_F(ScrollerTest, ColumnsAreLaidOutForTheScreenWidth) {
    // The numbers are meant for a screen 640 wide. At 960 the factor is 1.5, so x 60 becomes 90
    // and width 520 becomes 780, while the text size stays 32. At 480 the layout is not a plain
    // 0.75, which would make the width 405 instead of 455.
    const struct {
        int screenWidth, x, width, size;
        int placedX, placedWidth, placedSize;
    } cases[] = {
        {480, 50, 540, 30, 12, 455, 28},
        {960, 60, 520, 32, 90, 780, 32},
        {640, 60, 520, 32, 60, 520, 32},
    };
    // The width is shared by the whole program, so it is put back after the loop for the tests
    // that follow.
    const int width = mirel::MrlGraphics::width;
    for (const auto& c : cases) {
        mirel::MrlGraphics::width = c.screenWidth;
        dv::DvTextScroller s;
        auto column = s.addColumn(c.x, c.width, "Text", true, "", c.size);
        EXPECT_EQ(column->x, c.placedX) << c.screenWidth;
        EXPECT_EQ(column->width, c.placedWidth) << c.screenWidth;
        EXPECT_EQ(column->getSize(), c.placedSize) << c.screenWidth;
        EXPECT_EQ(column->y, mirel::MrlGraphics::height) << c.screenWidth;
    }
    mirel::MrlGraphics::width = width;
}

TEST_F(ScrollerTest, AStoryWithoutColumnsNeverTakesInputAndLetsGoOfItsListenersWhenDestroyed) {
    auto stage = mirel::MrlGraphics::getStage();
    const size_t before = stage->listenerCount(platform::events::KEY_UP);
    auto s = std::make_shared<dv::DvTextScroller>(nullptr, "Title");
    screen->add(s);
    EXPECT_EQ(stage->listenerCount(platform::events::KEY_UP), before + 1);
    s->startScroll(2);
    game.stepSeconds(3);
    click();
    EXPECT_FALSE(s->respondInput);
    EXPECT_FALSE(s->arrived());
    screen->remove(s);
    s->destroy();
    EXPECT_EQ(stage->listenerCount(platform::events::KEY_UP), before);
}

TEST_F(ScrollerTest, ThePointerSpriteTurnsByDirectionAndIsNeverShown) {
    const struct {
        std::optional<mirel::MrlPoint> direction;
        int frame;
        double angle;
        mirel::MrlPoint origin;
    } cases[] = {
        {std::nullopt, 1, 0, {4, 2}},
        {mirel::MrlPoint(0, 0), 1, 0, {4, 2}},
        {mirel::MrlPoint(0, -1), 0, 0, {16, 9}},
        {mirel::MrlPoint(1, 0), 0, 90, {16, 9}},
        {mirel::MrlPoint(0, 1), 0, 180, {16, 9}},
        {mirel::MrlPoint(-1, 0), 0, 270, {16, 9}},
        // A diagonal keeps the angle it had.
        {mirel::MrlPoint(1, 1), 0, 270, {16, 9}},
    };
    auto cursor = mirel::MrlState::getCursor();
    ASSERT_TRUE(cursor);
    // The rows share one cursor and depend on their order: the diagonal row expects the 270 left
    // by the row before it.
    for (const auto& c : cases) {
        dv::DvState::setDiagonalCursor(c.direction);
        EXPECT_EQ(cursor->getFrame(), c.frame);
        EXPECT_EQ(cursor->angle, c.angle);
        EXPECT_TRUE(cursor->origin.intEquals(c.origin));
        EXPECT_FALSE(cursor->visible);
    }
    EXPECT_FALSE(mirel::MrlGraphics::getStage()->cursorVisible);
}

TEST_F(ScrollerTest, F2SwitchesFullScreenAndBack) {
    auto stage = mirel::MrlGraphics::getStage();
    game.tapKey(k::F2);
    EXPECT_EQ(stage->displayState, dv::DvState::FULL_SCREEN_INTERACTIVE);
    ASSERT_TRUE(stage->fullScreenSourceRect);
    EXPECT_EQ(stage->fullScreenSourceRect->width, 480);
    game.step();
    game.tapKey(k::F2);
    EXPECT_EQ(stage->displayState, dv::DvState::NORMAL);
    EXPECT_FALSE(stage->fullScreenSourceRect);
}
