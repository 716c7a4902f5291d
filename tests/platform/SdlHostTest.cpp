#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Host.h"

#include <SDL.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

using namespace platform;

namespace {

class SdlHostTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

void pushKey(Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.key.repeat = repeat;
    ev.key.keysym.scancode = sc;
    ev.key.keysym.sym = sym;
    SDL_PushEvent(&ev);
}

void pushButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = button;
    ev.button.x = x;
    ev.button.y = y;
    ev.button.which = which;
    SDL_PushEvent(&ev);
}

void pushFinger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.fingerId = id;
    ev.tfinger.x = x;
    ev.tfinger.y = y;
    SDL_PushEvent(&ev);
}

} // namespace

TEST_F(SdlHostTest, RunsFramesOnTheRealClockUntilQuit) {
    SdlHost host(480, 320, "test");
    EXPECT_EQ(Host::current(), &host);
    std::vector<int64_t> times;
    host.stage().addEventListener(events::ENTER_FRAME, [&](Event&) {
        times.push_back(Clock::getTimer());
        if (times.size() == 3) host.quit();
    });
    host.stage().cursor = "button";
    host.stage().cursorVisible = false;
    EXPECT_EQ(host.run(), 0);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_LE(times[0], times[1]);
    EXPECT_LE(times[1], times[2]);
    ASSERT_TRUE(host.stage().frameBitmap());
    EXPECT_EQ(host.stage().frameBitmap()->width(), 480);
}

// Time the program spent before its window opened is no frame time: the
// clock of the frame steps starts with the window.
TEST_F(SdlHostTest, ClockCountsFromTheWindowOpening) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const int64_t opening = Clock::realTime();
    SdlHost host(480, 320, "test");
    int64_t reading = -1, sinceStart = -1;
    host.stage().addEventListener(events::ENTER_FRAME, [&](Event&) {
        reading = Clock::getTimer();
        sinceStart = Clock::realTime();
        host.quit();
    });
    EXPECT_EQ(host.run(), 0);
    EXPECT_GE(reading, 0);
    EXPECT_LE(reading, sinceStart - opening);
}

// The frames' schedule starts with the window too: a start-up that takes
// three periods after the window opened makes the first frames late, and
// they follow each other until the schedule is met (four frames due, not
// one and three more a period apart).
TEST_F(SdlHostTest, FramesAreDueFromTheWindowOpening) {
    SdlHost host(480, 320, "test");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::vector<int64_t> times;
    host.stage().addEventListener(events::ENTER_FRAME, [&](Event&) {
        times.push_back(Clock::realTime());
        if (times.size() == 4) host.quit();
    });
    EXPECT_EQ(host.run(), 0);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_LT(times[3] - times[0], 50);
}

TEST_F(SdlHostTest, TranslatesInputEvents) {
    SdlHost host(480, 320, "test");
    Stage& s = host.stage();
    std::vector<std::string> log;
    auto rec = [&](Event& e) {
        std::string line = e.type;
        auto field = [&](char sep, int v) {
            line += sep;
            line += std::to_string(v);
        };
        if (e.keyCode) {
            field(':', e.keyCode);
            field(':', e.charCode);
        }
        if (e.type.rfind("mouse", 0) == 0 || e.type == "tap" || e.type == "rightMouseDown") {
            field(':', int(e.stageX));
            field(',', int(e.stageY));
        }
        log.push_back(line);
    };
    for (auto t : {events::KEY_DOWN, events::KEY_UP, events::MOUSE_DOWN, events::MOUSE_UP,
                   events::RIGHT_MOUSE_DOWN, events::TAP, events::DEACTIVATE})
        s.addEventListener(t, rec);
    int frames = 0;
    s.addEventListener(events::ENTER_FRAME, [&](Event&) {
        if (++frames != 1) return;
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 1);
        pushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_APPLICATION, SDLK_APPLICATION); // no code: not delivered
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60);
        pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 102, 62);
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 40);
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 8, 8, SDL_TOUCH_MOUSEID); // SDL's copy of a touch
        pushFinger(SDL_FINGERDOWN, 0.5f, 0.25f);
        pushFinger(SDL_FINGERDOWN, 0.1f, 0.1f, 2); // second finger ignored
        pushFinger(SDL_FINGERUP, 0.5f, 0.25f);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_EQ(host.run(), 0);
    // Moves are left out: a real window reports where the pointer sits.
    // The 960 x 640 window shows the stage at twice its size.
    const std::vector<std::string> want = {
        "keyDown:27:27",        "keyDown:27:27",    "keyUp:27:27",    "mouseDown:50,30", "mouseUp:51,31",
        "rightMouseDown:10,20", "mouseDown:240,80", "mouseUp:240,80", "tap:240,80",      "deactivate"};
    EXPECT_EQ(log, want);
    EXPECT_TRUE(host.quitRequested());
}

TEST_F(SdlHostTest, TerminationSignalDeactivatesThenQuits) {
    SdlHost host(480, 320, "test");
    int deactivations = 0, frames = 0;
    host.stage().addEventListener(events::DEACTIVATE, [&](Event&) { ++deactivations; });
    host.stage().addEventListener(events::ENTER_FRAME, [&](Event&) {
        if (++frames == 2) std::raise(SIGTERM);
    });
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(deactivations, 1);
    EXPECT_EQ(frames, 2);
}

// Under a renderer that would draw on the processor (here the dummy driver's)
// the stage is scaled straight into the window's pixels: twice its size in
// the window it opens in, and letterboxed, with black below, in a window
// resized to another shape.
TEST_F(SdlHostTest, ShowsTheStageScaledInTheWindow) {
    SdlHost host(480, 320, "test");
    auto picture = Bitmap::create(480, 320, false);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x)
            picture->setPixel32(x, y, 0xFF000000u | uint32_t(x) << 9 | uint32_t(y));
    host.stage().addChild(std::make_shared<BitmapDisplay>(picture));
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    ASSERT_TRUE(window);
    // The window's pixel as the stage's colour (its unused fourth byte left out).
    auto shown = [](SDL_Surface* s, int x, int y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
    };
    auto stageAt = [&](int x, int y) { return picture->getPixel32(x, y) & 0xFFFFFFu; };
    int frames = 0, wrong = 0;
    host.stage().addEventListener(events::ENTER_FRAME, [&](Event&) {
        ++frames;
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (frames == 3) {
            ASSERT_EQ(s->w, 960);
            ASSERT_EQ(s->h, 640);
            for (int y = 0; y < 640; ++y)
                for (int x = 0; x < 960; ++x)
                    wrong += shown(s, x, y) != stageAt(x / 2, y / 2);
            SDL_SetWindowSize(window, 1000, 700);
        } else if (frames == 5) {
            // 480 x 320 at 1000 / 480 is 1000 x 667.
            ASSERT_EQ(s->w, 1000);
            EXPECT_EQ(shown(s, 0, 0), stageAt(0, 0));
            EXPECT_EQ(shown(s, 999, 666), stageAt(479, 319));
            EXPECT_EQ(shown(s, 500, 300), stageAt(240, 144));
            for (int x = 0; x < 1000; ++x)
                wrong += shown(s, x, 667) != 0 || shown(s, x, 699) != 0;
            host.quit();
        }
    });
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(wrong, 0);
}

TEST(SdlHostLetterbox, ScalesKeepsAspectAndAlignsTop) {
    struct Case {
        int w, h;
        double x, y, scale;
    };
    const Case cases[] = {
        {960, 640, 0, 0, 2}, {1000, 640, 20, 0, 2}, {960, 900, 0, 0, 2},
        {480, 320, 0, 0, 1}, {240, 320, 0, 0, 0.5},
    };
    for (const auto& c : cases) {
        auto lb = SdlHost::letterbox(c.w, c.h, 480, 320);
        EXPECT_DOUBLE_EQ(lb.x, c.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(lb.y, c.y) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(lb.scale, c.scale) << c.w << "x" << c.h;
    }
}
