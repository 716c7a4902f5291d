/*
 * Checks the root object that runs the frame loop, owns the stack of screens and handles volume
 * keys, saved settings, focus and pause. The tests drive it through a headless host: one step
 * brings the root to life and creates the first screen, and later steps update and draw.
 * ProbeState screens write their creation, drawing and destruction to one shared log, which shows
 * the order across screens. Much of the engine's state is static and outlives a root, so some
 * tests set it again by hand.
 */
#include "mirel/MrlGame.h"

#include "mirel/MrlApp.h"

#include "TextFixture.h"
#include "mirel/MrlFade.h"
#include "mirel/MrlFlash.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlMouse.h"
#include "mirel/MrlPause.h"
#include "mirel/MrlQuake.h"
#include "mirel/MrlState.h"
#include "mirel/MrlTimer.h"
#include "mirel/MusicManager.h"
#include "platform/Host.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreMemory.h"
#include "platform/LocalStoreRecord.h"
#include "platform/Tweener.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using mirel::MrlGame;
using mirel::MrlGraphics;
using mirel::MrlState;

namespace {

// A screen that writes what happens to it into a shared log, and fills a
// band of the screen bitmap with its own colour when drawn.
class ProbeState : public MrlState {
public:
    // A fill of 0 means that the screen paints nothing when drawn.
    ProbeState(std::string label, std::shared_ptr<std::vector<std::string>> sink, uint32_t fill = 0)
        : name(std::move(label)), log(std::move(sink)), colour(fill) {}
    void create() override {
        MrlState::create();
        log->push_back("create " + name);
    }
    void update() override {
        MrlState::update();
        ++updates;
        // Runs last because the hook may replace this very screen, which destroys it.
        if (onUpdate) onUpdate();
    }
    void render() override {
        MrlState::render();
        log->push_back("render " + name);
        // Taken during the draw, so a test can tell whether the flag was still set by then.
        sawTurn = MrlGame::tookATurn;
        // Pixel (5, 5) lies inside this band. The tests read it to see whether the screen was
        // drawn in a frame.
        if (colour && MrlGraphics::buffer) MrlGraphics::buffer->fillRect({0, 0, 10, 10}, colour);
    }
    void destroy() override {
        // Tested before the base call, so destroying the screen again writes no second line.
        if (!destroyed) log->push_back("destroy " + name);
        MrlState::destroy();
    }
    std::string name;
    std::shared_ptr<std::vector<std::string>> log;
    uint32_t colour;
    int updates = 0;
    bool sawTurn = false;
    std::function<void()> onUpdate;
};

class MrlGameTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        store = std::make_shared<platform::LocalStoreMemory>();
        // Installed before a root is built, so that the settings are read from and written to
        // memory.
        platform::LocalStore::install(store);
        host = std::make_unique<platform::HeadlessHost>(480, 320);
        log = std::make_shared<std::vector<std::string>>();
    }
    void TearDown() override {
        // The app was built on a reference to the host, so it goes first and the host last.
        app.reset();
        game.reset();
        host.reset();
    }
    std::shared_ptr<ProbeState> probe(const std::string& name, uint32_t colour = 0) {
        return std::make_shared<ProbeState>(name, log, colour);
    }
    // Builds the root with a first screen, puts it on the stage and runs the
    // start-up frame.
    void start(std::shared_ptr<ProbeState> first = nullptr) {
        if (!first) first = probe("first");
        firstState = first;
        // A test may start twice; the earlier app is taken down before the next one is built.
        app.reset();
        mirel::MrlApp::Setup setup;
        setup.root = mirel::MrlApp::rootWith([first] { return first; }, "FontDungeon");
        setup.store = store;
        app = std::make_unique<mirel::MrlApp>(*host, std::move(setup));
        game = app->rootPtr();
        // This step creates the first screen but does not update it yet.
        host->step();
    }
    // Runs one frame step of the root after exactly ms milliseconds.
    void frameAfter(int64_t ms) {
        // Only the clock moves here. The root is then called directly with a hand-made event, so
        // the frame lasts exactly ms and not the length of a host step.
        host->advanceClock(ms);
        platform::Event e;
        e.type = platform::events::ENTER_FRAME;
        game->update(e);
    }
    std::shared_ptr<platform::LocalStoreMemory> store;
    std::unique_ptr<platform::HeadlessHost> host;
    std::unique_ptr<mirel::MrlApp> app;
    // Shared by the probes of a test. Tests clear it after their preparations, so that it holds
    // just the steps being checked.
    std::shared_ptr<std::vector<std::string>> log;
    // Keeps the first screen alive after the root has dropped it, so its counters can still be
    // read.
    std::shared_ptr<ProbeState> firstState;
    std::shared_ptr<MrlGame> game;
};

// The constructor registers the root and its font at once, but the first screen waits for a frame
// in which the root is on the stage.
TEST_F(MrlGameTest, StartsOnTheFirstFrameOnStageWithItsFirstScreen) {
    auto first = probe("first");
    game = std::make_shared<MrlGame>(
        480, 320, [first] { return first; }, 1, "FontDungeon");
    EXPECT_EQ(MrlGraphics::_game, game.get());
    EXPECT_EQ(MrlGraphics::_defaultFont, "FontDungeon");
    host->step();
    // Not on the stage yet: nothing happens.
    EXPECT_FALSE(game->started());
    EXPECT_FALSE(game->state);
    host->stage().addChild(game);
    host->step();
    ASSERT_TRUE(game->started());
    EXPECT_EQ(game->state, first);
    EXPECT_EQ(MrlGraphics::getState(), first.get());
    ASSERT_EQ(game->stateStack.size(), 1u);
    // The stack id is the position in the stack, counted from 0 at the bottom.
    EXPECT_EQ(first->stackId, 0);
    EXPECT_EQ(host->stage().frameRate, 30);
    ASSERT_TRUE(MrlGraphics::buffer);
    EXPECT_EQ(MrlGraphics::buffer->width(), 480);
    EXPECT_EQ(MrlGraphics::buffer->getPixel32(5, 5), 0xFF000000u);
    // Filling the shared screen sprite fills the screen bitmap.
    MrlState::screen->fill(0xFF123456);
    EXPECT_EQ(MrlGraphics::buffer->getPixel32(100, 100), 0xFF123456u);
    // The frame loop starts with the next frame.
    EXPECT_EQ(first->updates, 0);
    host->step(3);
    EXPECT_EQ(first->updates, 3);
}

// Game time per frame is capped at 0.033333 seconds, while _elapsed keeps the real time. A frame
// of 250 ms still runs with the capped time. One of 251 ms is skipped: it reports the raw 0.251,
// updates no screen and does not advance the timers.
TEST_F(MrlGameTest, FrameTimeIsCappedAndLongFramesAreSkipped) {
    start();
    // One ordinary frame first, because the very first one measures from clock 0 and would spoil
    // the exact times below.
    host->step();
    struct Case {
        int64_t ms;
        bool skipped;
        double elapsed;
    } cases[] = {
        {34, false, 0.033333}, {33, false, 0.033}, {250, false, 0.033333},
        {251, true, 0.251},    {1000, true, 1.0},  {16, false, 0.016},
    };
    for (const Case& c : cases) {
        const int before = firstState->updates;
        const double clockBefore = mirel::MrlTimer::_total;
        // Set beforehand to show the difference: an ordinary frame clears the flag and a skipped
        // one leaves it set.
        MrlGame::tookATurn = true;
        frameAfter(c.ms);
        EXPECT_DOUBLE_EQ(MrlGraphics::elapsed, c.elapsed) << c.ms;
        EXPECT_DOUBLE_EQ(game->_elapsed, c.ms / 1000.0) << c.ms;
        EXPECT_EQ(MrlGame::noTurnTaking, c.skipped) << c.ms;
        EXPECT_EQ(MrlGame::tookATurn, c.skipped) << c.ms;
        EXPECT_EQ(firstState->updates - before, c.skipped ? 0 : 1) << c.ms;
        EXPECT_DOUBLE_EQ(mirel::MrlTimer::_total - clockBefore, c.skipped ? 0 : c.elapsed) << c.ms;
    }
}

// Half of the one-second tween is over after 500 ms, which gives 50. The next fifteen frames
// complete it and run its end callback.
TEST_F(MrlGameTest, TweensAdvanceWithTheFramesOnTheClock) {
    start();
    host->step();
    double value = 0;
    bool done = false;
    platform::Tweener::shared().tweenValue(
        &value, "probe", 1.0, 0, 100, [&value](double v) { value = v; }, [&done] { done = true; });
    // Frames 2 to 16 of the headless clock last exactly 500 ms.
    host->step(15);
    EXPECT_NEAR(value, 50, 1e-9);
    host->step(15);
    EXPECT_NEAR(value, 100, 1e-9);
    EXPECT_TRUE(done);
}

// Bringing the clock to 300 ms makes the first frame longer than 250 ms, so it is skipped and the
// bitmap keeps the black it was filled with. The next frame, 33 ms long, draws the red band.
TEST_F(MrlGameTest, SlowStartUpSkipsTheFirstFrameAndLeavesTheBlackFill) {
    auto first = probe("first", 0xFFFF0000);
    game = std::make_shared<MrlGame>(
        480, 320, [first] { return first; }, 1, "FontDungeon");
    host->stage().addChild(game);
    host->step();
    // The first frame step measures from clock 0.
    frameAfter(300 - host->now());
    EXPECT_TRUE(MrlGame::noTurnTaking);
    EXPECT_EQ(first->updates, 0);
    EXPECT_EQ(MrlGraphics::buffer->getPixel32(5, 5), 0xFF000000u);
    frameAfter(33);
    EXPECT_FALSE(MrlGame::noTurnTaking);
    EXPECT_EQ(MrlGraphics::buffer->getPixel32(5, 5), 0xFFFF0000u);
}

TEST_F(MrlGameTest, TookATurnIsSeenByTheDrawPhaseOfTheFrameThatPassedIt) {
    start();
    // Set between frames (an input handler): cleared before the draw.
    MrlGame::tookATurn = true;
    host->step();
    EXPECT_FALSE(firstState->sawTurn);
    // Set during the update phase: the same frame's draw sees it.
    firstState->onUpdate = [] { MrlGame::tookATurn = true; };
    host->step();
    EXPECT_TRUE(firstState->sawTurn);
    firstState->onUpdate = nullptr;
    host->step();
    EXPECT_FALSE(firstState->sawTurn);
}

// Screens are taken down from the top of the stack to the bottom, and the new one is created only
// after the last of them is gone.
TEST_F(MrlGameTest, ReplacingDestroysTheWholeStackTopFirst) {
    start(probe("a"));
    auto b = probe("b"), c = probe("c"), d = probe("d");
    MrlGraphics::pushState(b);
    EXPECT_EQ(b->stackId, 1);
    MrlGraphics::pushState(c);
    EXPECT_EQ(c->stackId, 2);
    EXPECT_TRUE(firstState->getIsStacked());
    // Drops the lines written while the stack was built up.
    log->clear();
    EXPECT_EQ(MrlGraphics::setState(d), d);
    const std::vector<std::string> want{"destroy c", "destroy b", "destroy a", "create d"};
    EXPECT_EQ(*log, want);
    ASSERT_EQ(game->stateStack.size(), 1u);
    EXPECT_EQ(game->stateStack[0], d);
    EXPECT_EQ(d->stackId, 0);
    EXPECT_EQ(game->state, d);
    // Only the new screen remains above the screen bitmap.
    EXPECT_EQ(game->_screen->children().size(), 2u);
    host->step();
    EXPECT_EQ(d->updates, 1);
}

// b is destroyed along with the rest of the stack and then created again. Its stack id goes from 1
// to 0, its start-up begins anew at -1, and it must be attached to the picture again.
TEST_F(MrlGameTest, SettingAScreenThatIsOnTheStackStartsItAnew) {
    start(probe("a"));
    auto b = probe("b");
    MrlGraphics::pushState(b);
    host->step(3);
    ASSERT_EQ(b->initialized, 1);
    log->clear();
    MrlGraphics::setState(b);
    EXPECT_EQ(*log, (std::vector<std::string>{"destroy b", "destroy a", "create b"}));
    ASSERT_EQ(game->stateStack.size(), 1u);
    EXPECT_EQ(b->stackId, 0);
    EXPECT_EQ(b->initialized, -1);
    EXPECT_EQ(b->parent(), game->_screen.get());
    host->step(2);
    EXPECT_EQ(b->initialized, 1);
}

// The whole stack is drawn in a frame, from the bottom up, so that upper screens cover lower ones.
// Drawing begins at the highest screen that blocks rendering, or at the bottom when none does.
TEST_F(MrlGameTest, CoveredScreensAreDrawnBottomFirstAndPopUncovers) {
    start(probe("a"));
    auto b = probe("b"), c = probe("c");
    MrlGraphics::pushState(b);
    MrlGraphics::pushState(c);
    host->step();
    log->clear();
    host->step();
    const std::vector<std::string> drawn{"render a", "render b", "render c"};
    EXPECT_EQ(*log, drawn);
    // A current screen that blocks rendering hides everything below it.
    c->stackBlockRender = true;
    log->clear();
    host->step();
    EXPECT_EQ(*log, std::vector<std::string>{"render c"});
    c->stackBlockRender = false;
    // A covered screen that blocks hides only the screens below it.
    b->stackBlockRender = true;
    log->clear();
    host->step();
    EXPECT_EQ(*log, (std::vector<std::string>{"render b", "render c"}));
    b->stackBlockRender = false;

    MrlGraphics::popState();
    EXPECT_EQ(game->state, b);
    EXPECT_TRUE(c->destroyed);
    // Once uncovered, b is the current screen and no longer counts as stacked.
    EXPECT_FALSE(b->getIsStacked());
    EXPECT_EQ(game->stateStack.size(), 2u);
    log->clear();
    host->step();
    EXPECT_EQ(*log, (std::vector<std::string>{"render a", "render b"}));
}

// The frame loop must cope with a missing screen: it goes on clearing the bitmap, so the green
// band of a gives way to black.
TEST_F(MrlGameTest, PoppingTheLastScreenLeavesALoopWithoutAScreen) {
    start(probe("a", 0xFF00FF00));
    MrlGraphics::popState();
    EXPECT_FALSE(game->state);
    EXPECT_EQ(MrlGraphics::getState(), nullptr);
    EXPECT_TRUE(game->stateStack.empty());
    host->step(3);
    EXPECT_EQ(MrlGraphics::buffer->getPixel32(5, 5), 0xFF000000u);
    // An empty stack pops nothing.
    MrlGraphics::popState();
    // A screen set after the stack ran empty takes position 0 and is updated and drawn in the next
    // frame.
    auto b = probe("b", 0xFF0000FF);
    MrlGraphics::setState(b);
    EXPECT_EQ(b->stackId, 0);
    host->step();
    EXPECT_EQ(b->updates, 1);
    EXPECT_EQ(MrlGraphics::buffer->getPixel32(5, 5), 0xFF0000FFu);
}

// The draw phase looks up the current screen afresh, so a is not drawn after its own destruction
// and b is drawn in the frame that created it.
TEST_F(MrlGameTest, ASwitchInsideTheScreensOwnUpdateDrawsTheNewScreenThatFrame) {
    start(probe("a"));
    auto b = probe("b");
    firstState->onUpdate = [b] { MrlGraphics::setState(b); };
    log->clear();
    host->step();
    EXPECT_TRUE(firstState->destroyed);
    EXPECT_EQ(*log, (std::vector<std::string>{"destroy a", "create b", "render b"}));
}

// The screen bitmap covers the stage, so a frame fills only the screen
// bitmap; while a shake moves it, the stage's colour shows in the gap.
TEST_F(MrlGameTest, TheStageShowsItsColourOnlyWhereTheShakenScreenLeavesAGap) {
    start();
    host->stage().color = 0xFF00FF00;
    MrlState::bgColor = 0xFF000080;
    const platform::IntRect all{0, 0, 480, 320};
    host->step();
    // While the picture is in place it hides the whole stage, and pixel (0, 0) shows the
    // background colour of the screens.
    EXPECT_TRUE(host->stage().coversOpaque(platform::Matrix{}, all));
    EXPECT_EQ(host->stage().frameBitmap()->getPixel32(0, 0), 0xFF000080u);
    MrlGraphics::quake->start(0.5, 1);
    host->step();
    // The sampling below needs a shift along at least one axis.
    ASSERT_TRUE(game->_screen->x > 0 || game->_screen->y > 0 || game->_screen->x < 0 || game->_screen->y < 0);
    EXPECT_FALSE(host->stage().coversOpaque(platform::Matrix{}, all));
    // A picture moved right uncovers column 0, one moved left column 479. An axis that did not
    // move takes the middle, since the other coordinate already lies in the gap. Rows work the
    // same way.
    const int gapX = game->_screen->x > 0 ? 0 : game->_screen->x < 0 ? 479 : 240;
    const int gapY = game->_screen->y > 0 ? 0 : game->_screen->y < 0 ? 319 : 160;
    EXPECT_EQ(host->stage().frameBitmap()->getPixel32(gapX, gapY), 0xFF00FF00u);
}

TEST_F(MrlGameTest, EverySwitchResetsCameraInputAndEffects) {
    start();
    // The order matters: the pop takes away the screen pushed in the round before, which leaves
    // one for the last switch to replace.
    const std::function<void()> switches[] = {
        [this] { MrlGraphics::pushState(probe("pushed")); },
        [] { MrlGraphics::popState(); },
        [this] { MrlGraphics::setState(probe("set")); },
    };
    for (size_t i = 0; i < std::size(switches); ++i) {
        MrlGraphics::fade->start(true, 0xFF000000, 1);
        MrlGraphics::flash->start(0xFFFF0000, 1);
        // Strong enough that the picture cannot stay at (0, 0) by chance.
        MrlGraphics::quake->start(0.5, 1);
        host->keyDown(platform::key::LEFT);
        host->pointerDown(5, 5);
        // This frame lets the shake move the picture, so that there is something for the switch to
        // undo.
        host->step();
        MrlGraphics::scroll = mirel::MrlPoint(40, -20);
        ASSERT_TRUE(MrlGraphics::keys->pressed("LEFT"));
        ASSERT_TRUE(MrlGraphics::mouse->pressed());
        ASSERT_TRUE(game->_screen->x != 0 || game->_screen->y != 0);
        switches[i]();
        EXPECT_FALSE(MrlGraphics::fade->exists) << i;
        EXPECT_FALSE(MrlGraphics::flash->exists) << i;
        EXPECT_EQ(MrlGraphics::quake->x, 0) << i;
        EXPECT_EQ(game->_screen->x, 0) << i;
        EXPECT_EQ(game->_screen->y, 0) << i;
        EXPECT_EQ(MrlGraphics::scroll.x, 0) << i;
        EXPECT_EQ(MrlGraphics::scroll.y, 0) << i;
        EXPECT_FALSE(MrlGraphics::keys->pressed("LEFT")) << i;
        EXPECT_FALSE(MrlGraphics::mouse->pressed()) << i;
        // The host's input is released as well, so that the next round begins with a new press.
        host->keyUp(platform::key::LEFT);
        host->pointerUp(5, 5);
        // The picture stays put in the frames after the switch.
        host->step();
        EXPECT_EQ(game->_screen->x, 0) << i;
    }
}

// A finished fade-out calls back on every update until it is stopped. The switch stops it, which
// is why the callback runs just once. The fade takes about seven of the twenty frames and leaves
// more than ten for b to be updated in.
TEST_F(MrlGameTest, ASwitchInTheFadeCompletionStartsTheNewScreenWithoutTheFade) {
    start(probe("a"));
    auto b = probe("b");
    int switches = 0;
    MrlGraphics::fade->start(true, 0xFF000000, 0.2, [&switches, b] {
        ++switches;
        MrlGraphics::setState(b);
    });
    host->step(20);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(game->state, b);
    EXPECT_FALSE(MrlGraphics::fade->exists);
    EXPECT_GT(b->updates, 10);
}

// The slot is empty right after the start and filled within six frames. The nested sound record is
// the mark by which a later start recognises the slot.
TEST_F(MrlGameTest, SettingsSlotIsWrittenOnceAFewFramesAfterStart) {
    start();
    EXPECT_FALSE(store->stored(MrlGame::SETTINGS_SLOT));
    host->step(6);
    auto slot = store->stored(MrlGame::SETTINGS_SLOT);
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->getRecord("sound"));
    EXPECT_EQ(slot->getBool("mute"), false);
    EXPECT_EQ(slot->getNumber("volume"), 0.5);
    EXPECT_FALSE(game->_soundTray->visible);
    const int flushes = store->flushes();
    // Thirty more frames without a change must not write the slot again.
    host->step(30);
    EXPECT_EQ(store->flushes(), flushes);
}

// The mark is present, so the saved volume and mute replace the defaults, and the write after
// start-up must store those same values and not the defaults.
TEST_F(MrlGameTest, SettingsSlotIsReadAtStartOnlyWhenMarked) {
    platform::LocalStoreRecord saved;
    saved.setRecord("sound", platform::LocalStoreRecord{});
    saved.setNumber("volume", 0.8);
    saved.setBool("mute", true);
    store->put(MrlGame::SETTINGS_SLOT, saved);
    start();
    EXPECT_DOUBLE_EQ(MrlGraphics::getVolume(), 0.8);
    EXPECT_TRUE(MrlGraphics::getMute());
    host->step(6);
    EXPECT_EQ(store->stored(MrlGame::SETTINGS_SLOT)->getNumber("volume"), 0.8);
    EXPECT_EQ(store->stored(MrlGame::SETTINGS_SLOT)->getBool("mute"), true);
}

// Without the sound record the slot counts as not written, and its volume of 0.1 is ignored. If
// the slot cannot be opened, the root still starts and runs.
TEST_F(MrlGameTest, UnmarkedSlotIsIgnoredAndAnUnopenableOneKeepsTheDefaults) {
    platform::LocalStoreRecord unmarked;
    unmarked.setNumber("volume", 0.1);
    unmarked.setBool("mute", true);
    store->put(MrlGame::SETTINGS_SLOT, unmarked);
    start();
    EXPECT_DOUBLE_EQ(MrlGraphics::getVolume(), 0.5);
    EXPECT_FALSE(MrlGraphics::getMute());
    // The first root leaves the stage before a second one is built on the same host.
    host->stage().removeChild(game);
    game.reset();

    store->setFailOpen(true);
    // The volume is static and not part of the root, so it is set to the default by hand before
    // the second start.
    MrlGraphics::setVolume(0.5);
    start();
    host->step(8);
    EXPECT_DOUBLE_EQ(MrlGraphics::getVolume(), 0.5);
    EXPECT_TRUE(game->started());
}

// The keys act on release and change the volume by a tenth, within an upper limit of 1. The tray
// has ten bars and lights as many as the volume has tenths: at 0.6 bars 0 to 5 are opaque and the
// others half transparent.
TEST_F(MrlGameTest, VolumeHotKeysShowTheTray) {
    start();
    host->keyUp(platform::key::PLUS);
    EXPECT_NEAR(MrlGraphics::getVolume(), 0.6, 1e-9);
    EXPECT_TRUE(game->_soundTray->visible);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(game->barAlpha(i), i < 6 ? 1 : 0.5) << i;

    MrlGraphics::setVolume(1);
    host->keyUp(platform::key::PLUS);
    EXPECT_DOUBLE_EQ(MrlGraphics::getVolume(), 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(game->barAlpha(i), 1) << i;

    host->keyUp(platform::key::MINUS);
    EXPECT_NEAR(MrlGraphics::getVolume(), 0.9, 1e-9);

    // Keypad 0 toggles the mute, so two releases lead from muted to unmuted and back. While muted
    // no bar is lit, although the volume is still 0.9.
    MrlGraphics::setMute(true);
    host->keyUp(platform::key::NUMPAD_0);
    EXPECT_FALSE(MrlGraphics::getMute());
    host->keyUp(platform::key::NUMPAD_0);
    EXPECT_TRUE(MrlGraphics::getMute());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(game->barAlpha(i), 0.5) << i;

    // The hot keys do not reach the keyboard; the tray stays a second, then
    // slides away and the slot is written with the new values.
    host->step(45);
    EXPECT_FALSE(game->_soundTray->visible);
    EXPECT_EQ(store->stored(MrlGame::SETTINGS_SLOT)->getBool("mute"), true);
}

TEST_F(MrlGameTest, OnlyTheVolumeHotKeysAreKeptFromTheKeyboard) {
    start();
    host->step();
    // Keypad 0 has no key of the table; its key-up would change nothing.
    namespace k = platform::key;
    struct Case {
        platform::Key code;
        const char* key;
        // False for a key whose release the root keeps to itself.
        bool passedOn;
    } cases[] = {{k::PLUS, "PLUS", false},
                 {k::MINUS, "MINUS", false},
                 {k::ZERO, "ZERO", true},
                 {k::P, "P", true},
                 {k::A, "A", true}};
    for (const Case& c : cases) {
        host->keyDown(c.code);
        host->step();
        host->keyUp(c.code);
        // Only the release is held back, not the press. PLUS and MINUS therefore still read as
        // pressed after being let go, while the other keys do not.
        EXPECT_EQ(MrlGraphics::keys->pressed(c.key), !c.passedOn) << c.key;
        host->step();
        EXPECT_EQ(MrlGraphics::keys->justReleased(c.key), c.passedOn) << c.key;
        // Clears the keys whose release was held back, which would otherwise stay pressed into the
        // next case.
        MrlGraphics::keys->reset();
    }
}

TEST_F(MrlGameTest, WithoutHotKeysEveryKeyUpReachesTheKeyboard) {
    start();
    game->useDefaultHotKeys = false;
    // Lets the start-up write of the settings pass. The tray is hidden by then, so the last check
    // shows that no key brought it up.
    host->step(6);
    for (const platform::Key& k : {platform::key::PLUS, platform::key::MINUS}) {
        host->keyDown(k);
        host->step();
        host->keyUp(k);
        host->step();
        // The state -1 means just released, so the release did arrive.
        EXPECT_EQ(MrlGraphics::keys->state(std::string(k.name)), -1) << k.name;
    }
    EXPECT_DOUBLE_EQ(MrlGraphics::getVolume(), 0.5);
    host->keyUp(platform::key::NUMPAD_0);
    EXPECT_FALSE(MrlGraphics::getMute());
    EXPECT_FALSE(game->_soundTray->visible);
}

// Stands in for an application root with a play screen. The hook tells the engine whether the
// player was stopped, and the engine releases the held keys when the answer is true.
class PlayRoot : public MrlGame {
public:
    using MrlGame::MrlGame;
    bool playing = false;
    int stops = 0;

protected:
    bool stopPlayerActing(MrlState&) override {
        if (playing) ++stops;
        return playing;
    }
};

// Losing focus pauses the music on every screen, but the held keys are released only when
// stopPlayerActing returns true. On the title screen LEFT therefore stays pressed.
TEST_F(MrlGameTest, FocusLossPausesMusicAndReleasesKeysOnlyOnThePlayScreen) {
    auto first = probe("title");
    auto root = std::make_shared<PlayRoot>(
        480, 320, [first] { return first; }, 1, "FontDungeon");
    game = root;
    host->stage().addChild(game);
    host->step();
    host->keyDown(platform::key::LEFT);
    host->step();

    host->focusOut();
    EXPECT_TRUE(mirel::MusicManager::paused);
    EXPECT_TRUE(MrlGraphics::keys->pressed("LEFT"));
    // With the music switched off, regaining focus must not start it again.
    MrlState::musicOn = false;
    host->focusIn();
    EXPECT_TRUE(mirel::MusicManager::paused);
    MrlState::musicOn = true;
    host->focusIn();
    EXPECT_FALSE(mirel::MusicManager::paused);

    root->playing = true;
    // Deactivating the window is handled like losing focus, this time with the play screen
    // present.
    host->deactivate();
    EXPECT_TRUE(mirel::MusicManager::paused);
    EXPECT_EQ(root->stops, 1);
    EXPECT_FALSE(MrlGraphics::keys->pressed("LEFT"));

    // Focus handling is off with auto-pause.
    host->activate();
    root->_autoPause = false;
    host->focusOut();
    EXPECT_FALSE(mirel::MusicManager::paused);
}

// Asking for the state already held changes nothing and leaves justUnpaused alone. A real change
// sets that flag in both directions, which is why the test clears it in between.
TEST_F(MrlGameTest, EnginePauseIsOnlyEnteredOnAChange) {
    start();
    MrlGraphics::justUnpaused = false;
    EXPECT_FALSE(MrlGraphics::setPause(false));
    EXPECT_FALSE(MrlGraphics::justUnpaused);
    EXPECT_TRUE(MrlGraphics::setPause(true));
    EXPECT_TRUE(std::dynamic_pointer_cast<mirel::MrlPause>(game->pause)) << "the engine's own overlay";
    EXPECT_TRUE(MrlGraphics::getPause());
    EXPECT_TRUE(MrlGraphics::getGamePaused());
    EXPECT_TRUE(MrlGraphics::justUnpaused);
    // While paused the stage runs at 10 frames per second and the screen gets no updates; leaving
    // the pause brings back 30.
    EXPECT_EQ(host->stage().frameRate, 10);
    const int updates = firstState->updates;
    host->step(2);
    EXPECT_EQ(firstState->updates, updates);
    MrlGraphics::justUnpaused = false;
    MrlGraphics::setPause(false);
    EXPECT_TRUE(MrlGraphics::justUnpaused);
    EXPECT_EQ(host->stage().frameRate, 30);
    EXPECT_EQ(MrlGraphics::setFramerate(25), 25);
    EXPECT_EQ(host->stage().frameRate, 25);
    EXPECT_EQ(MrlGraphics::getFramerate(), 25);
}

// The engine's overlay is used only when the application has not set one of its own.
TEST_F(MrlGameTest, PauseKeepsTheApplicationsOwnOverlay) {
    start();
    auto own = std::make_shared<mirel::MrlGroup>();
    game->pause = own;
    MrlGraphics::setPause(true);
    EXPECT_EQ(game->pause, own);
}

// With its listeners gone the root no longer hears the frames, so further host steps do not reach
// the screen.
TEST_F(MrlGameTest, DestroyTakesTheRootApart) {
    start();
    game->destroy();
    EXPECT_FALSE(MrlGraphics::buffer);
    EXPECT_TRUE(game->children().empty());
    EXPECT_TRUE(game->eventListeners.empty());
    // Read through the test's own pointer, which keeps the screen object valid after the root is
    // taken apart.
    const int updates = firstState->updates;
    host->step(2);
    EXPECT_EQ(firstState->updates, updates);
}

} // namespace
