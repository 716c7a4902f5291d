/*
 * Exercises the engine's static state: set-up, the camera that follows a target, the bounds flag
 * and the timers. Nothing here runs a frame loop, so the tests set elapsed and advance the timer's
 * total by hand before they ask for a result. The camera tests read scroll, which is the screen
 * centre minus the target's middle.
 */
#include "mirel/MrlGraphics.h"
#include "EngineFixture.h"
#include "mirel/MrlObject.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlTimer.h"

using namespace mirel;

class MrlGraphicsTest : public EngineTest {};

TEST_F(MrlGraphicsTest, SetGameDataFillsTheRegistry) {
    MrlGraphics::timeScale = 3;
    MrlGraphics::elapsed = 1;
    MrlGraphics::scroll = MrlPoint(5, 5);
    MrlGraphics::setGameData(nullptr, 640, 200, 1);
    EXPECT_EQ(MrlGraphics::width, 640);
    EXPECT_EQ(MrlGraphics::height, 200);
    EXPECT_TRUE(MrlGraphics::smallScreen);
    EXPECT_EQ(MrlGraphics::timeScale, 1);
    EXPECT_EQ(MrlGraphics::elapsed, 0);
    EXPECT_EQ(MrlGraphics::maxElapsed, 0.033333);
    EXPECT_EQ(MrlGraphics::wayTooLong, 0.25);
    EXPECT_EQ(MrlGraphics::scroll.x, 0);
}

TEST_F(MrlGraphicsTest, MakeEvenMovesByEvenPixels) {
    // The pairs fit rounding to a whole number with halves going up, then moving an odd result up
    // to the next even one: 2.5 becomes 3 and then 4, while -2.5 becomes -2 and stays.
    struct Case {
        double v;
        int even;
    } cases[] = {{2.5, 4}, {-2.5, -2}, {-1.5, 0},      {1, 2},         {-1, 0},       {-3, -2},
                 {2, 2},   {0, 0},     {-1.99998, -2}, {-1.499985, 0}, {1.499985, 2}, {0.499995, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MrlGraphics::makeEven(c.v), c.even) << c.v;
}

TEST_F(MrlGraphicsTest, FollowCentresTheTargetAndThenLerps) {
    auto target = std::make_shared<MrlObject>(300, 200, 17, 9);
    MrlGraphics::elapsed = 0.033333;
    MrlGraphics::follow(target, 0);
    // 240 - 300 - 8 and 160 - 200 - 4.
    EXPECT_EQ(MrlGraphics::scroll.x, -68);
    EXPECT_EQ(MrlGraphics::scroll.y, -44);
    ASSERT_TRUE(MrlGraphics::followCenter);
    EXPECT_EQ(MrlGraphics::followCenter->x, 240);

    // A lerp of 15 times the elapsed 0.033333 is 0.499995, so a step covers just under half of
    // what remains: -4 gives -1.99998, which counts as -2.
    MrlGraphics::follow(target, 15);
    target->x += 4; // remaining -4 px: one step of -2
    MrlGraphics::doFollow();
    EXPECT_EQ(MrlGraphics::scroll.x, -70);
    // The goal is now -71, but half of the last pixel evens out to 0, so the scroll rests one
    // short.
    target->x -= 1; // remaining -1 px after the step
    MrlGraphics::doFollow();
    EXPECT_EQ(MrlGraphics::scroll.x, -70);
}

TEST_F(MrlGraphicsTest, UnfollowKeepsTheCentre) {
    auto target = std::make_shared<MrlObject>(10, 10);
    MrlGraphics::followCenter = MrlPoint(100, 50);
    MrlGraphics::follow(target, 0);
    MrlGraphics::unfollow();
    EXPECT_EQ(MrlGraphics::scroll.x, 0);
    EXPECT_TRUE(MrlGraphics::followTarget.expired());
    ASSERT_TRUE(MrlGraphics::followCenter);
    EXPECT_EQ(MrlGraphics::followCenter->x, 100);
    // The centre set beforehand is used again, not the middle of the screen: 100 - 10 = 90 and 50
    // - 10 = 40.
    MrlGraphics::follow(target, 0);
    EXPECT_EQ(MrlGraphics::scroll.x, 90);
    EXPECT_EQ(MrlGraphics::scroll.y, 40);
}

TEST_F(MrlGraphicsTest, FollowBoundsNarrowerThanTheScreenPinTheAxis) {
    auto target = std::make_shared<MrlObject>(1000, 10);
    MrlGraphics::follow(target, 0);
    // The span from 20 to 300 cannot fill a screen 480 wide, so x is held at the left bound
    // wherever the target is.
    MrlGraphics::followBounds(20, 0, 300, 1000);
    EXPECT_EQ(MrlGraphics::scroll.x, -20);
}

TEST_F(MrlGraphicsTest, FollowLeadUsesASpriteVelocity) {
    auto sprite = std::make_shared<MrlSprite>(100, 100);
    sprite->velocity = MrlPoint(10, 0);
    MrlGraphics::followAdjust(2, 0);
    MrlGraphics::follow(sprite, 0);
    EXPECT_EQ(MrlGraphics::scroll.x, 240 - 100 - 4 - 20);
}

TEST_F(MrlGraphicsTest, ShowBoundsRaisesTheRefreshFlagOnChange) {
    MrlObject::_refreshBounds = false;
    MrlGraphics::setShowBounds(false);
    EXPECT_FALSE(MrlObject::_refreshBounds);
    EXPECT_TRUE(MrlGraphics::setShowBounds(true));
    EXPECT_TRUE(MrlObject::_refreshBounds);
}

TEST_F(MrlGraphicsTest, TimerMeasuresEngineTime) {
    MrlTimer t(2);
    EXPECT_EQ(t.delta(), -2);
    MrlTimer::_total += 2;
    EXPECT_EQ(t.delta(), 0);
    MrlTimer::_total += 0.5;
    EXPECT_EQ(t.delta(), 0.5);
    // The reset drops the target of 2 as well; had it been kept, the next delta would be -2.
    t.reset();
    EXPECT_EQ(t.delta(), 0);
}

TEST_F(MrlGraphicsTest, TimerCallbackFiresOnceAtTwiceTheTarget) {
    int fired = 0;
    MrlTimer t(1, [&] { ++fired; });
    MrlTimer::_total += 1.5;
    t.delta();
    EXPECT_EQ(fired, 0);
    // The total reaches 2, so delta is 2 - 1 = 1, as large as the target itself. At 1.5 it was
    // only 0.5, past the target but too early for the callback.
    MrlTimer::_total += 0.5;
    t.delta();
    t.delta();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(t.callbackFired);
}
