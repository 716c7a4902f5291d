/*
 * Drives a HeadlessHost from code and checks what its stage, clock, picture and sound report. Time
 * moves when the test calls step or advanceClock, and input comes from calls such as keyDown and
 * pointerMove, so results are exact and need no window. While a host lives it is the one
 * Host::current returns and the source of Clock::getTimer, which is why each test makes its own.
 */
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioRecorder.h"
#include "platform/Clock.h"
#include "platform/Host.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

// At 30 frames a second a frame lasts 33.3 ms, and the fraction is carried over instead of
// dropped: three steps read 33, 66, 100, and thirty reach exactly 1000 where thirty times 33 would
// give 990. The listener reads the clock after it has moved for that frame. Sixty steps at rate 60
// then add another 1000 to 2005.
TEST(HeadlessHost, StepsAdvanceTheVirtualClockExactly) {
    HeadlessHost host;
    EXPECT_EQ(Host::current(), &host);
    std::vector<int64_t> seen;
    host.stage().addEventListener(events::ENTER_FRAME, [&](Event&) { seen.push_back(Clock::getTimer()); });
    host.step(3);
    EXPECT_EQ(seen, (std::vector<int64_t>{33, 66, 100}));
    host.step(27);
    EXPECT_EQ(host.now(), 1000);
    host.step(30);
    EXPECT_EQ(host.now(), 2000);
    EXPECT_EQ(seen.size(), 60u);
    host.advanceClock(5);
    EXPECT_EQ(Clock::getTimer(), 2005);
    host.stage().frameRate = 60;
    host.step(60);
    EXPECT_EQ(host.now(), 3005);
}

// The inner block destroys the host before the last two checks. A billion milliseconds is more
// than eleven days, so a real timer cannot come near it during a test run, and a smaller reading
// proves that the virtual time is gone.
TEST(HeadlessHost, ClockFallsBackToRealTimeAfterTheHostGoes) {
    {
        HeadlessHost host;
        host.advanceClock(1'000'000'000);
        EXPECT_EQ(Clock::getTimer(), 1'000'000'000);
    }
    EXPECT_EQ(Host::current(), nullptr);
    EXPECT_LT(Clock::getTimer(), 1'000'000'000);
}

TEST(HeadlessHost, ScriptedInputReachesListeners) {
    HeadlessHost host;
    Stage& s = host.stage();
    std::vector<std::string> log;
    // Flattens an event to type:keyCode:charCode:x,y:button, so that one comparison of string
    // lists covers both the order of the events and their fields.
    auto rec = [&](Event& e) {
        log.push_back(e.type + ":" + std::to_string(e.keyCode) + ":" + std::to_string(e.charCode) + ":" +
                      std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)) + ":" +
                      (e.buttonDown ? "down" : "up"));
    };
    for (auto t : {events::KEY_DOWN, events::KEY_UP, events::MOUSE_DOWN, events::MOUSE_UP, events::MOUSE_MOVE,
                   events::MOUSE_OUT, events::MOUSE_OVER, events::RIGHT_MOUSE_DOWN, events::TAP,
                   events::FOCUS_OUT, events::FOCUS_IN, events::ACTIVATE, events::DEACTIVATE})
        s.addEventListener(t, rec);
    // Mouse presses are dispatched with a capture phase and key presses without one, so the first
    // flag must turn true and the second must stay false.
    bool captured = false;
    s.addEventListener(
        events::MOUSE_DOWN, [&](Event& e) { captured = e.phase == EventPhase::CAPTURING; }, true);
    bool keyCaptured = false;
    s.addEventListener(
        events::KEY_DOWN, [&](Event&) { keyCaptured = true; }, true);

    host.keyDown(platform::key::ESCAPE);
    host.keyUp(platform::key::A);
    host.pointerDown(10, 20);
    host.pointerMove(11, 21);
    host.pointerUp(12, 22);
    host.pointerMove(13, 23);
    host.tap(5, 6);
    host.pointerOut();
    host.pointerOver(1, 2);
    host.rightPointerDown(3, 4);
    host.focusOut();
    host.focusIn();
    host.deactivate();
    host.activate();
    // The button reads "down" from the press through the moves before the release, and "up" from
    // the release on. A right press does not count as the button being down, a tap logs one entry
    // with no mouse press or release around it, and leaving the stage reports -1,-1. Key A gives
    // code 65 but the unshifted character 97.
    const std::vector<std::string> want = {"keyDown:27:27:0,0:up",     "keyUp:65:97:0,0:up",
                                           "mouseDown:0:0:10,20:down", "mouseMove:0:0:11,21:down",
                                           "mouseUp:0:0:12,22:up",     "mouseMove:0:0:13,23:up",
                                           "tap:0:0:5,6:up",           "mouseOut:0:0:-1,-1:up",
                                           "mouseOver:0:0:1,2:up",     "rightMouseDown:0:0:3,4:up",
                                           "focusOut:0:0:0,0:up",      "focusIn:0:0:0,0:up",
                                           "deactivate:0:0:0,0:up",    "activate:0:0:0,0:up"};
    EXPECT_EQ(log, want);
    EXPECT_TRUE(captured);
    EXPECT_FALSE(keyCaptured);
}

// The 2x2 dot at 3,1 covers columns 3 to 4 and rows 1 to 2. The other pixels of the 8x6 picture
// must keep the stage colour after being written to a PNG and read back.
TEST(HeadlessHost, ScreenshotRoundTrip) {
    HeadlessHost host(8, 6);
    host.stage().color = 0xFF102030;
    auto dot = Bitmap::create(2, 2, true, 0xFFFF0000);
    auto disp = std::make_shared<BitmapDisplay>(dot);
    disp->x = 3;
    disp->y = 1;
    host.stage().addChild(disp);
    host.step();
    std::string path = ::testing::TempDir() + "headless_shot.png";
    ASSERT_TRUE(host.screenshot(path));
    auto back = Bitmap::loadPngFile(path);
    // A failed load must end the test here, since the lines below dereference the bitmap.
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 8);
    ASSERT_EQ(back->height(), 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            bool in = x >= 3 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(back->getPixel32(x, y), in ? 0xFFFF0000u : 0xFF102030u) << x << "," << y;
        }
    std::remove(path.c_str());
}

// Fifty samples at rate 1000 last 50 ms, so advancing the recorder by 50 plays the clip to its end
// before the host steps. The completion must then be logged ahead of the frame event of that same
// step. The backend has to be set before play, as the channel belongs to it.
TEST(HeadlessHost, SoundCompletionsRunBeforeTheFrameEvent) {
    HeadlessHost host;
    auto recorder = std::make_shared<AudioRecorder>();
    Audio::setBackend(recorder);
    auto data = std::make_shared<AudioData>();
    data->rate = 1000;
    data->samples.assign(50, 0);
    auto channel = AudioClip(data).play();
    ASSERT_TRUE(channel);
    std::vector<std::string> order;
    channel->setOnComplete([&] { order.push_back("complete"); });
    host.stage().addEventListener(events::ENTER_FRAME, [&](Event&) { order.push_back("frame"); });
    recorder->advance(50);
    host.step();
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "frame"}));
    Audio::close();
}
