/*
 * Drives a Tweener through a hand-moved clock and checks the values, callbacks and bookkeeping
 * that result. Durations are given in seconds while the clock runs in milliseconds, so a duration
 * of 1 spans an advance of 1000. Nothing here sleeps: a tween moves when advance() hands the new
 * absolute time to update(). The later tests cover takeover of a property by a newer tween,
 * stopping and starting tweens from inside callbacks, pausing, targets that die, and a clock that
 * jumps back.
 */
#include "platform/Tweener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Easing;
using platform::Tweener;
using platform::TweenId;
using platform::TweenOptions;

namespace {

struct Obj {
    double x = 0, y = 0, alpha = 1;
};

class TweenerTest : public ::testing::Test {
protected:
    Tweener tw;
    int64_t now = 1000; // the clock does not start at zero
    // The tweener learns the starting time here, so the first advance is measured from 1000 and
    // not from zero.
    void SetUp() override { tw.reset(now); }
    void advance(int64_t ms) {
        now += ms;
        tw.update(now);
    }
};

TEST_F(TweenerTest, LinearIsTheDefaultAndExactOnTheVirtualClock) {
    Obj o;
    int completions = 0, updates = 0;
    tw.tween(&o, 1.0, {{"x", &o.x, 100}},
             TweenOptions{.onUpdate = [&] { ++updates; }, .onComplete = [&] { ++completions; }});
    EXPECT_EQ(o.x, 0); // nothing moves before the first frame
    advance(250);
    EXPECT_DOUBLE_EQ(o.x, 25);
    advance(250);
    EXPECT_EQ(o.x, 50);
    // This brings the elapsed time to 999 ms, one short of the end: x is 99.9 and completion must
    // still wait for the last millisecond.
    advance(499);
    EXPECT_DOUBLE_EQ(o.x, 99.9);
    EXPECT_EQ(completions, 0);
    advance(1);
    EXPECT_EQ(o.x, 100);
    EXPECT_EQ(completions, 1);
    // One update per frame for the four frames, the finishing one included. The later 100 ms frame
    // adds none because the tween is gone.
    EXPECT_EQ(updates, 4);
    advance(100);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(tw.runningCount(), 0u);
}

TEST_F(TweenerTest, EasingCurves) {
    struct Case {
        Easing easing;
        double t, expected;
    };
    // The expected values follow 1 - (1 - t)^n: for QUAD_OUT at 0.25 that is 1 - 0.75^2 = 0.4375,
    // for CUBIC_OUT 1 - 0.75^3 = 0.578125. The case at 1.5 shows that t is clamped, as the bare
    // formula would fall back to 0.75.
    const Case cases[] = {
        {Easing::LINEAR, 0.25, 0.25},        {Easing::QUAD_OUT, 0.5, 0.75},
        {Easing::QUAD_OUT, 0.25, 0.4375},    {Easing::CUBIC_OUT, 0.5, 0.875},
        {Easing::CUBIC_OUT, 0.25, 0.578125}, {Easing::CUBIC_OUT, 1, 1},
        {Easing::CUBIC_OUT, 0, 0},           {Easing::QUAD_OUT, 1.5, 1},
        {Easing::DEFAULT, 0.5, 0.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(platform::ease(c.easing, c.t), c.expected) << int(c.easing) << " at " << c.t;
}

TEST_F(TweenerTest, CubicEaseOutGaugeFill) {
    // A 32-pixel interior filled to half: 1 -> 16 over 0.4 s.
    double scale = 1;
    std::vector<double> seen;
    tw.tweenValue(
        &scale, "fill", 0.4, scale, 16,
        [&](double v) {
            scale = v;
            seen.push_back(v);
        },
        {}, Easing::CUBIC_OUT);
    // 100 of 400 ms is t = 0.25, so the value is 1 + 15 * 0.578125 = 9.671875.
    advance(100);
    EXPECT_DOUBLE_EQ(scale, 1 + 15 * 0.578125);
    advance(100);
    EXPECT_DOUBLE_EQ(scale, 1 + 15 * 0.875);
    advance(200);
    EXPECT_EQ(scale, 16);
    // The setter runs once per frame, three in all. Starting the tween does not call it with the
    // initial value.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TweenerTest, DefaultEasingAppliesToTweensMadeAfterTheChange) {
    Obj a, b;
    tw.tween(&a, 1, {{"x", &a.x, 1}});
    // The default is resolved when a tween is made. At half time a, made before the change, is
    // still linear at 0.5, while b has reached 0.75.
    tw.setDefaultEasing(Easing::QUAD_OUT);
    tw.tween(&b, 1, {{"x", &b.x, 1}});
    advance(500);
    EXPECT_EQ(a.x, 0.5);
    EXPECT_EQ(b.x, 0.75);
}

TEST_F(TweenerTest, NewTweenTakesOverTheSameProperties) {
    Obj o;
    int firstDone = 0, secondDone = 0, thirdDone = 0;
    tw.tween(&o, 1, {{"x", &o.x, 100}, {"y", &o.y, 100}}, {.onComplete = [&] { ++firstDone; }});
    advance(500);
    // Only x is taken over: the first tween keeps driving y.
    tw.tween(&o, 1, {{"x", &o.x, 0}}, {.onComplete = [&] { ++secondDone; }});
    // The second tween starts from the current x of 50, so a quarter of the way to 0 gives 37.5.
    // The first has run 750 ms by now, which puts y at 75.
    advance(250);
    EXPECT_DOUBLE_EQ(o.x, 37.5);
    EXPECT_DOUBLE_EQ(o.y, 75);
    advance(250);
    EXPECT_EQ(o.y, 100);
    // Losing x does not cost the first tween its completion, since it still had y to finish.
    EXPECT_EQ(firstDone, 1);
    // Both properties taken over: the running tween ends without completing.
    tw.tween(&o, 1, {{"x", &o.x, 10}, {"y", &o.y, 10}}, {.onComplete = [&] { ++thirdDone; }});
    advance(2000);
    EXPECT_EQ(secondDone, 0);
    EXPECT_EQ(thirdDone, 1);
    EXPECT_EQ(o.x, 10);
    EXPECT_EQ(o.y, 10);
}

TEST_F(TweenerTest, OtherTargetsAndPlainWaitsAreNotReplaced) {
    Obj a, b;
    int waitDone = 0;
    // With an empty property list a tween is a plain wait. It shares no property with the next
    // tween on the same target, so it survives and completes.
    tw.tween(&a, 1, {}, {.onComplete = [&] { ++waitDone; }});
    tw.tween(&a, 1, {{"x", &a.x, 10}});
    // Takeover needs both the target and the property name to match: a and b share the name "x",
    // and the two tweens of b share the target, yet all of them reach 10.
    tw.tween(&b, 1, {{"x", &b.x, 10}});
    tw.tween(&b, 1, {{"y", &b.y, 10}});
    advance(1000);
    EXPECT_EQ(waitDone, 1);
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(b.x, 10);
    EXPECT_EQ(b.y, 10);
}

TEST_F(TweenerTest, ValueTweenOnTheSameStepIsReplacedWithoutCompletion) {
    // Its value is never used; the address serves as the target under which the tweens are
    // matched.
    int panel = 0;
    std::vector<double> last;
    int shown = 0, hidden = 0, other = 0;
    auto step = [&](const std::vector<double>& v) { last = v; };
    tw.tweenValues(
        &panel, "posTween", 0.3, {84, -480}, {84, 0}, step, [&] { ++shown; }, Easing::QUAD_OUT);
    tw.tweenValue(
        &panel, "alpha", 0.3, 1, 0, [](double) {}, [&] { ++other; });
    // Halfway through 0.3 s QUAD_OUT stands at 0.75, so the second component is -480 + 360 = -120.
    advance(150);
    EXPECT_DOUBLE_EQ(last[1], -480 + 480 * 0.75);
    // Starting from the last values shown avoids a jump when the direction is reversed. This tween
    // uses the default linear easing, so after 75 of 150 ms it stands at -120 - 180 = -300.
    tw.tweenValues(&panel, "posTween", 0.15, last, {84, -480}, step, [&] { ++hidden; });
    advance(75);
    EXPECT_DOUBLE_EQ(last[1], -120 - 360 * 0.5);
    advance(75);
    EXPECT_EQ(last[1], -480);
    // Time runs well past the 300 ms at which the first tween would have ended, so a late call of
    // its completion would show up in shown.
    advance(150);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(other, 1);
}

TEST_F(TweenerTest, ZeroDurationCompletesAtOnce) {
    Obj o;
    std::vector<std::string> calls;
    TweenId id = tw.tween(
        &o, 0, {{"x", &o.x, 7}},
        {.onUpdate = [&] { calls.push_back("update"); }, .onComplete = [&] { calls.push_back("complete"); }});
    // With no duration nothing is left running, so there is no id to stop and 0 comes back. The
    // value and both callbacks, update first, are done before the call returns.
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(o.x, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "complete"}));

    std::vector<double> v;
    bool done = false;
    // A negative duration is treated like zero: the end values are delivered at once.
    tw.tweenValues(
        &o, "pos", -1, {1, 2}, {3, 4}, [&](const std::vector<double>& s) { v = s; }, [&] { done = true; });
    EXPECT_EQ(v, (std::vector<double>{3, 4}));
    EXPECT_TRUE(done);
    EXPECT_EQ(tw.runningCount(), 0u);
}

TEST_F(TweenerTest, ZeroDurationStillReplacesTheRunningTween) {
    Obj o;
    int firstDone = 0;
    tw.tween(&o, 1, {{"y", &o.y, 50}}, {.onComplete = [&] { ++firstDone; }});
    advance(100);
    tw.tween(&o, 0, {{"y", &o.y, 0}});
    // Were the first tween still alive, this advance would carry y on to 50 and complete it.
    advance(2000);
    EXPECT_EQ(o.y, 0);
    EXPECT_EQ(firstDone, 0);
}

TEST_F(TweenerTest, StopAllInsideACallbackIsSafe) {
    Obj a, b, c;
    int aUpdates = 0, bUpdates = 0, lateDone = 0;
    bool callFired = false;
    tw.tween(&a, 1, {{"x", &a.x, 10}}, {.onUpdate = [&] {
        ++aUpdates;
        tw.stopAll();
        // A timer started after the stop survives it.
        tw.tween(&c, 0.1, {{"x", &c.x, 10}}, {.onComplete = [&] { ++lateDone; }});
    }});
    tw.tween(&b, 1, {{"x", &b.x, 10}}, {.onUpdate = [&] { ++bUpdates; }});
    // Even a delay of zero waits for a frame, which leaves the stop in a's callback time to cancel
    // it.
    tw.delayedCall(0, [&] { callFired = true; });
    advance(100);
    EXPECT_EQ(aUpdates, 1);
    EXPECT_EQ(bUpdates, 0);
    EXPECT_FALSE(callFired);
    EXPECT_EQ(c.x, 0); // made during the frame: first moves in the next one
    // The 0.1 s of c's tween count from the frame in which it was made, so this one frame finishes
    // it.
    advance(100);
    EXPECT_EQ(c.x, 10);
    EXPECT_EQ(lateDone, 1);
    EXPECT_EQ(aUpdates, 1);
    EXPECT_EQ(tw.runningCount(), 0u);
}

TEST_F(TweenerTest, ACallbackMayStopOrReplaceItsOwnTween) {
    Obj o;
    int done = 0;
    // Declared ahead of the call because the callback captures it by reference. The id is assigned
    // before the first frame, when the callback first runs.
    TweenId id = 0;
    id = tw.tween(&o, 0.1, {{"x", &o.x, 10}},
                  {.onUpdate = [&] { tw.stop(id); }, .onComplete = [&] { ++done; }});
    // This frame covers the whole duration, so the update and the completion fall into the same
    // step. The stop made in the update must still suppress the completion.
    advance(100);
    EXPECT_EQ(done, 0);
    // Replaced from its own last step: no completion either.
    tw.tween(&o, 0.1, {{"x", &o.x, 20}},
             {.onUpdate =
                  [&] {
                      // x equals 20 on the last step, so the replacement happens between that
                      // step's update and its completion.
                      if (o.x == 20) tw.tween(&o, 0.1, {{"x", &o.x, 30}});
                  },
              .onComplete = [&] { ++done; }});
    advance(100);
    EXPECT_EQ(done, 0);
    advance(100);
    EXPECT_EQ(o.x, 30);
}

TEST_F(TweenerTest, ASetterMayStartATweenOfItsOwnProperty) {
    double x = 0, y = 0;
    bool restarted = false;
    // The setter gets its first call at 500 ms with 50 and starts the rival tween from there. That
    // one writes x directly, not through this setter.
    tw.tween(&x, 1,
             {{"x", [&] { return x; },
               [&](double v) {
                   x = v;
                   if (!restarted) {
                       restarted = true;
                       tw.tween(&x, 1, {{"x", &x, -100}});
                   }
               },
               100},
              {"y", &y, 100}});
    advance(500);
    EXPECT_EQ(y, 50); // the rest of the step still runs
    advance(500);
    // Half of the way from 50 to -100 is -25. The old tween would have ended on 100 had it kept x.
    EXPECT_EQ(x, -25); // the new tween runs from 50 to -100 and owns x
    EXPECT_EQ(y, 100);
}

TEST_F(TweenerTest, DelayedCalls) {
    int target = 0;
    std::vector<std::string> fired;
    tw.delayedCall(0.2, [&] { fired.push_back("save"); });
    tw.delayedCall(0.01, [&] { fired.push_back("soon"); });
    tw.delayedCall(
        0.5, [&] { fired.push_back("cancelled"); }, &target);
    tw.delayedCall(0, [&] { fired.push_back("next frame"); });
    EXPECT_TRUE(fired.empty());
    advance(33);
    // Both are due within the 33 ms, and they fire in the order they were made, not by due time:
    // the zero delay comes second.
    EXPECT_EQ(fired, (std::vector<std::string>{"soon", "next frame"}));
    tw.stopTweensOf(&target);
    // The total is now 198 ms, just short of the 200 ms for "save"; the next 2 ms reach it
    // exactly.
    advance(33 * 5);
    EXPECT_EQ(fired.size(), 2u);
    advance(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"soon", "next frame", "save"}));
    advance(1000);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TweenerTest, StopPerTargetAndPerId) {
    Obj a, b;
    int done = 0;
    tw.tween(&a, 1, {{"x", &a.x, 10}}, {.onComplete = [&] { ++done; }});
    tw.tweenValue(
        &a, "alpha", 1, 1, 0, [&](double v) { a.alpha = v; }, [&] { ++done; });
    TweenId bid = tw.tween(&b, 1, {{"x", &b.x, 10}}, {.onComplete = [&] { ++done; }});
    EXPECT_TRUE(tw.hasTweensOf(&a));
    tw.stopTweensOf(&a);
    EXPECT_FALSE(tw.hasTweensOf(&a));
    advance(500);
    tw.stop(bid);
    // Stopping a tween twice, or an id that was never handed out, must do nothing.
    tw.stop(bid);
    tw.stop(12345);
    advance(1000);
    // Stopping leaves values where they stand: a never saw a frame, and b stays halfway at 5. No
    // completion runs.
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.alpha, 1);
    EXPECT_EQ(b.x, 5);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenerTest, PauseAllAndResumeAll) {
    Obj a, b;
    bool called = false;
    TweenId ida = tw.tween(&a, 1, {{"x", &a.x, 100}});
    tw.delayedCall(0.6, [&] { called = true; });
    advance(500);
    // The delayed call has 100 ms left at this point. The paused 500 ms do not count towards it,
    // so it fires within the 250 ms after resumeAll().
    tw.pauseAll();
    EXPECT_TRUE(tw.isPaused(ida));
    // Made after the pause: runs.
    tw.tween(&b, 1, {{"x", &b.x, 100}});
    advance(500);
    EXPECT_EQ(a.x, 50);
    EXPECT_FALSE(called);
    EXPECT_EQ(b.x, 50);
    tw.resumeAll();
    advance(250);
    EXPECT_EQ(a.x, 75);
    EXPECT_TRUE(called);
}

TEST_F(TweenerTest, TweenOfADestroyedObjectEndsSilently) {
    auto obj = std::make_shared<Obj>();
    int calls = 0;
    tw.tween(obj, 1, {{"x", &obj->x, 10}}, {.onUpdate = [&] { ++calls; }, .onComplete = [&] { ++calls; }});
    advance(100);
    EXPECT_EQ(calls, 1);
    // This drops the last owner, so the tween must not keep the object alive. From here on its x
    // may no longer be written and neither callback may run.
    obj.reset();
    advance(2000);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tw.runningCount(), 0u);
}

TEST_F(TweenerTest, GetterSetterPropertiesAndTimeGoingBack) {
    int pixel = 0;
    tw.tween(&pixel, 1, {{"x", [&] { return double(pixel); }, [&](double v) { pixel = int(v + 0.5); }, 10}});
    // 4.4 is rounded to pixel 4 by the setter. The tween does not build on the rounded value, or
    // the later end at 10 would be off.
    advance(440);
    EXPECT_EQ(pixel, 4);
    now -= 5000; // a clock that went backwards counts as no time
    tw.update(now);
    EXPECT_EQ(pixel, 4);
    // The 560 ms are counted from the set-back clock: 440 + 560 completes the second. Measuring
    // from the highest time seen would leave pixel at 4.
    advance(560);
    EXPECT_EQ(pixel, 10);
}

} // namespace
