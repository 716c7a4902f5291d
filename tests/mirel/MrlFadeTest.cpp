/*
 * Checks the full-screen colour fade: its timing, its callback and what a second start does to a
 * running one. An update moves the alpha by elapsed / duration towards 1 or 0. At the end the fade
 * stays in place and calls back on every further update until it is stopped. Time is fixed at 1/30
 * second per update, and the result is read from a white buffer. Text fields on the screen are
 * faded separately through the shared tweener, which the fixture therefore resets before and after
 * a test.
 */
#include "mirel/MrlFade.h"
#include "EngineFixture.h"
#include "mirel/MrlState.h"
#include "platform/TextField.h"
#include "platform/Tweener.h"

using namespace mirel;

class MrlFadeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MrlGraphics::elapsed = 1.0 / 30;
        MrlGraphics::buffer = platform::Bitmap::create(480, 320, false, 0xFFFFFFFF);
        platform::Tweener::shared().reset();
    }
    void TearDown() override {
        platform::Tweener::shared().reset();
        EngineTest::TearDown();
    }
    MrlFade& fade() { return *MrlGraphics::fade; }
    uint32_t drawnPixel() {
        // Fresh white before the draw keeps earlier fades out of the sample, so a white result
        // means that nothing was covered.
        MrlGraphics::buffer->fill(0xFFFFFFFF);
        fade().render();
        return MrlGraphics::buffer->getPixel32(240, 160);
    }
};

TEST_F(MrlFadeTest, StartsStoppedAndFixedToTheScreen) {
    EXPECT_FALSE(fade().exists);
    EXPECT_FALSE(fade().getSolid());
    EXPECT_EQ(fade().width, 480);
    EXPECT_EQ(fade().height, 320);
    EXPECT_EQ(fade().scrollFactor->x, 0);
    EXPECT_EQ(fade().scrollFactor->y, 0);
}

// The step is (1/30) / 0.5 = 1/15. Fifteen such steps stay just under 1 in floating point, so the
// end comes at the sixteenth update.
TEST_F(MrlFadeTest, FadeOutReachesOneOnTheSixteenthUpdateAndKeepsCallingBack) {
    int calls = 0;
    fade().start(true, 0xFF000000, 0.5, [&] { ++calls; });
    EXPECT_EQ(fade().getAlpha(), 0);
    for (int i = 1; i <= 15; ++i) {
        fade().update();
        ASSERT_LT(fade().getAlpha(), 1) << "update " << i;
    }
    EXPECT_EQ(calls, 0);
    fade().update();
    EXPECT_EQ(fade().getAlpha(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(drawnPixel(), 0xFF000000u);
    // A finished fade-out goes on covering the screen and calling back, once per update, so the
    // count goes from 1 to 3.
    fade().update();
    fade().update();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(fade().exists);
    fade().stop();
    EXPECT_FALSE(fade().exists);
}

// Six steps of 1/6 leave a small rounding remainder, so zero and the first callback come with the
// seventh update.
TEST_F(MrlFadeTest, FadeInReachesZeroAndDrawsNothing) {
    int calls = 0;
    fade().start(false, 0xFF000000, 0.2, [&] { ++calls; });
    EXPECT_EQ(fade().getAlpha(), 1);
    EXPECT_EQ(drawnPixel(), 0xFF000000u);
    for (int i = 0; i < 6; ++i)
        fade().update();
    EXPECT_EQ(calls, 0);
    fade().update();
    EXPECT_EQ(fade().getAlpha(), 0);
    EXPECT_EQ(calls, 1);
    fade().update();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(drawnPixel(), 0xFFFFFFFFu);
}

// Without force a running fade keeps its colour, duration and callback. The step stays at 1/15
// although the second start asks for 2 seconds, and it is the first callback that runs at the end.
TEST_F(MrlFadeTest, RestartWhileRunning) {
    int first = 0, second = 0;
    fade().start(true, 0xFF000000, 0.5, [&] { ++first; });
    for (int i = 0; i < 5; ++i)
        fade().update();
    const double mid = fade().getAlpha();

    // Unforced: only the direction changes, from the current alpha.
    fade().start(false, 0xFFFF0000, 2, [&] { ++second; });
    EXPECT_EQ(fade().getAlpha(), mid);
    EXPECT_EQ(fade()._delay, 0.5);
    fade().update();
    EXPECT_NEAR(fade().getAlpha(), mid - 1.0 / 15, 1e-12);
    for (int i = 0; i < 10; ++i)
        fade().update();
    EXPECT_EQ(fade().getAlpha(), 0);
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, 0);

    // Forced: new colour, duration and callback, from alpha 1.
    fade().start(
        false, 0xFFFF0000, 2, [&] { ++second; }, true);
    EXPECT_EQ(fade().getAlpha(), 1);
    EXPECT_EQ(fade()._delay, 2);
    EXPECT_EQ(drawnPixel(), 0xFFFF0000u);
}

// The finished fade-in still exists, so this unforced start just turns it round. It rises by
// (1/30) / 0.1 = 1/3 and stays blue: blue over white leaves the blue channel at 255, where black
// would lower it.
TEST_F(MrlFadeTest, CompleteFadeInToldToFadeOutRisesFromZero) {
    fade().start(false, 0xFF0000FF, 0.1);
    for (int i = 0; i < 4; ++i)
        fade().update();
    ASSERT_EQ(fade().getAlpha(), 0);
    fade().start(true, 0xFF000000, 5);
    fade().update();
    EXPECT_NEAR(fade().getAlpha(), (1.0 / 30) / 0.1, 1e-12);
    EXPECT_EQ(drawnPixel() & 0xFF, 0xFFu);
}

// The step is 2/15, so the eighth update completes the fade and calls back once.
TEST_F(MrlFadeTest, TransparentColourCoversNothingButStillCallsBack) {
    int calls = 0;
    fade().start(true, 0, 0.25, [&] { ++calls; });
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(drawnPixel(), 0xFFFFFFFFu);
        fade().update();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(drawnPixel(), 0xFFFFFFFFu);
}

TEST_F(MrlFadeTest, TextFieldsOfTheScreenFadeWithIt) {
    auto screen = std::make_shared<MrlState>();
    auto field = std::make_shared<platform::TextField>(100, 20);
    platform::TextFormat f;
    f.color = 0xFFFFFF;
    field->setFormat(f);
    field->alpha = 0.5;
    screen->addChild(field);
    // The fade finds the text fields through the current screen, so this must be set before start.
    // It is cleared at the end because screen is local to the test.
    MrlGraphics::_state = screen.get();

    auto& tw = platform::Tweener::shared();
    fade().start(true, 0xFF000000, 1);
    // The tweener takes absolute milliseconds. Half of the fade turns white into 0x808080, and
    // start has raised the field's alpha from 0.5 to 1.
    tw.update(500);
    EXPECT_EQ(field->format().color, 0x808080u);
    EXPECT_EQ(field->alpha, 1);
    tw.update(1000);
    EXPECT_EQ(field->format().color, 0x000000u);

    // Fading in runs from the fade colour back to the field's colour.
    field->setFormat(f);
    // Forced because the fade-out is still in place. It starts at 1000, so at 1250 a quarter of
    // the way gives 255 / 4, rounded to 0x40.
    fade().start(false, 0xFF000000, 1, nullptr, true);
    tw.update(1250);
    EXPECT_EQ(field->format().color, 0x404040u);
    MrlGraphics::_state = nullptr;
}

// A plain elapsed / duration would be 0 / 0 in the first round and infinite in the second; both
// must end at alpha 1. The force lets the second round replace the finished fade of the first.
TEST_F(MrlFadeTest, ZeroDurationCompletesAtTheFirstUpdate) {
    for (double elapsed : {0.0, 1.0 / 30}) {
        MrlGraphics::elapsed = elapsed;
        int calls = 0;
        fade().start(
            true, 0xFF000000, 0, [&] { ++calls; }, true);
        fade().update();
        EXPECT_EQ(fade().getAlpha(), 1);
        EXPECT_EQ(calls, 1);
    }
}

namespace {

// Notes when the callback object that is running is destroyed under it.
struct RunningCallback {
    struct Shared {
        // The copy whose call is in progress, or null. Only the destructor of that very copy sets
        // the flag; other copies come and go unnoticed.
        const RunningCallback* running = nullptr;
        bool destroyedWhileRunning = false;
        std::function<void()> body;
    };
    std::shared_ptr<Shared> shared;
    void operator()() const {
        // A local copy keeps the shared data alive even if this object is destroyed inside body,
        // and the lines after the call use nothing but that copy.
        auto s = shared;
        s->running = this;
        s->body();
        s->running = nullptr;
    }
    ~RunningCallback() {
        if (shared && shared->running == this) shared->destroyedWhileRunning = true;
    }
};

} // namespace

TEST_F(MrlFadeTest, ACallbackMayStartTheNextFade) {
    // The switch made in the callback stops the fade, and the next screen
    // starts its own, replacing the callback that is still running.
    auto shared = std::make_shared<RunningCallback::Shared>();
    int next = 0;
    bool switched = false;
    shared->body = [&] {
        switched = true;
        fade().stop();
        fade().start(false, 0xFF000000, 0.5, [&] { ++next; });
    };
    fade().start(true, 0xFF000000, 0.1, RunningCallback{shared});
    for (int i = 0; i < 10 && !switched; ++i)
        fade().update();
    ASSERT_TRUE(switched);
    EXPECT_FALSE(shared->destroyedWhileRunning);
    EXPECT_TRUE(fade().exists);
    EXPECT_FALSE(fade()._fadeOut);
    // The new fade has not moved yet: the update that ran the callback leaves it at its starting
    // alpha.
    EXPECT_EQ(fade().getAlpha(), 1);
    EXPECT_EQ(next, 0);
}
