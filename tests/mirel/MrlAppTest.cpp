/*
 * Runs whole MrlApp instances on a headless host and checks their start-up order, their teardown,
 * and how pointer and key input reaches a state. A test hands a state factory to setup, builds the
 * app from the result, steps it past start-up, drives it, and then reads the state it kept a
 * pointer to or the engine's statics. The host belongs to the fixture, so it outlives every app
 * built on it. The last test drives a bare MrlDriver instead, on a host of another type.
 */
#include "mirel/MrlApp.h"

#include "EngineFixture.h"
#include "TextFixture.h"
#include "mirel/MrlButton.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlState.h"
#include "platform/Audio.h"
#include "platform/AudioRecorder.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreMemory.h"
#include "platform/Tweener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace mirel;

namespace {

// A button at (100, 100), 50 x 20, and a draggable 32 x 32 sprite at
// (300, 100), as the game's screens hold them.
class PointerScreen : public MrlState {
public:
    MrlButtonPtr button;
    MrlSpritePtr hero;
    int clicks = 0;
    void create() override {
        MrlState::create();
        button = std::make_shared<MrlButton>(100, 100, 50, 20, [this] { ++clicks; });
        add(button);
        hero = std::make_shared<MrlSprite>(300, 100);
        // The graphic makes the sprite cover x 300 to 332 and y 100 to 132, so a press at (310,
        // 110) grabs it 10 pixels in from its left and top edges.
        hero->loadSuppliedGraphic(platform::Bitmap::create(32, 32, false, 0xFFFFFFFF));
        add(hero);
        hero->toggleDrag(true);
    }
};

class MrlAppTest : public TextTest {
protected:
    platform::HeadlessHost host{480, 320};
    std::vector<std::string> log;

    MrlApp::Setup setup(MrlStateClass first) {
        MrlApp::Setup s;
        s.root = MrlApp::rootWith(std::move(first), "FontDungeon");
        return s;
    }
};

} // namespace

TEST_F(MrlAppTest, StartsInOrderAndLetsGoOfWhatItWired) {
    auto store = std::make_shared<platform::LocalStoreMemory>();
    auto recorder = std::make_shared<platform::AudioRecorder>();
    host.advanceClock(500);
    auto first = std::make_shared<MrlState>();
    // The factory hands out one prepared state, so the test can compare it with the root's state
    // and still inspect it after the app is gone.
    MrlApp::Setup s = setup([first] { return first; });
    s.store = store;
    s.sound = recorder;
    s.staticDefaults = [&] {
        log.push_back("defaults");
        EXPECT_EQ(platform::LocalStore::shared(), store);
        EXPECT_EQ(platform::Audio::backend(), recorder);
        // The facility's defaults came first, on the host's clock.
        EXPECT_EQ(platform::Tweener::shared().defaultEasing(), platform::Easing::LINEAR);
        // The defaults run before the root is built, so they cannot rely on a current game.
        EXPECT_FALSE(MrlGraphics::_game);
    };
    // The maker is copied before s.root is replaced, so the wrapper can log the call and still
    // build the real root.
    const MrlRootMaker makeRoot = s.root;
    s.root = [&](platform::Host& h) {
        log.push_back("root");
        return makeRoot(h);
    };
    s.afterFirstFrame = [&] { log.push_back("after the first frame"); };
    s.afterFirstPicture = [&] { log.push_back("after the first picture"); };
    auto app = std::make_unique<MrlApp>(host, std::move(s));
    // Both calls happen inside the constructor, before any step.
    EXPECT_EQ(log, (std::vector<std::string>{"defaults", "root"}));
    EXPECT_EQ(app->root().parent(), &host.stage());
    EXPECT_EQ(MrlGraphics::_game, &app->root());

    // The first step starts the root and installs the state, but neither hook has run yet: one
    // follows at the second step, the other at the third.
    app->step();
    EXPECT_TRUE(app->root().started());
    EXPECT_EQ(app->root().state, first);
    EXPECT_EQ(log.size(), 2u);
    app->step();
    EXPECT_EQ(log, (std::vector<std::string>{"defaults", "root", "after the first frame"}));
    app->step();
    const std::vector<std::string> all = {"defaults", "root", "after the first frame",
                                          "after the first picture"};
    EXPECT_EQ(log, all);
    // Further frames add nothing to the log, as each hook runs once.
    app->step(3);
    EXPECT_EQ(log, all);

    // Destroying the app must empty the stage, destroy the state and drop the audio backend, even
    // though the test still holds its own pointers to the state and the recorder.
    app.reset();
    EXPECT_TRUE(host.stage().children().empty());
    EXPECT_TRUE(first->destroyed);
    EXPECT_FALSE(platform::Audio::backend());
}

TEST_F(MrlAppTest, EveryPressReleaseAndTapActsAtItsOwnPosition) {
    enum class Then { CLICKED, NOT_CLICKED, DRAGGING };
    struct Case {
        const char* what;
        std::function<void(MrlApp&)> input;
        Then then;
    };
    const Case cases[] = {
        {"press and release on the button, no move before",
         [](MrlApp& a) {
             a.press(120, 110);
             a.release(120, 110);
         },
         Then::CLICKED},
        {"from the button to an empty spot, pressed there at once",
         [](MrlApp& a) {
             // The pointer rests on the button for two frames, then presses elsewhere with no
             // frame between. A press judged at the old position would wrongly count a click.
             a.moveTo(120, 110);
             a.step(2);
             a.press(20, 250);
             a.release(20, 250);
         },
         Then::NOT_CLICKED},
        {"from an empty spot onto the button, pressed there at once",
         [](MrlApp& a) {
             // The reverse: here a press judged at the old position would lose the click.
             a.moveTo(20, 250);
             a.step(2);
             a.moveTo(120, 110);
             a.press(120, 110);
             a.release(120, 110);
         },
         Then::CLICKED},
        {"a touch tap on the button", [](MrlApp& a) { a.tap(120, 110); }, Then::CLICKED},
        {"a press right on the sprite, no move before", [](MrlApp& a) { a.press(310, 110); }, Then::DRAGGING},
    };
    for (const Case& c : cases) {
        auto screen = std::make_shared<PointerScreen>();
        // Each case gets a new screen and app, so clicks starts at 0 and no drag is left over from
        // the case before, although the host is shared.
        MrlApp app(host, setup([screen] { return screen; }));
        app.step(4);
        c.input(app);
        // One more frame lets the states' update act on the input before the results are read.
        app.step();
        EXPECT_EQ(screen->clicks, c.then == Then::CLICKED ? 1 : 0) << c.what;
        EXPECT_EQ(screen->hero->isDragging, c.then == Then::DRAGGING) << c.what;
    }
}

TEST_F(MrlAppTest, DrivingHelpers) {
    auto screen = std::make_shared<PointerScreen>();
    MrlApp app(host, setup([screen] { return screen; }));
    app.step(4);

    // Thirty frames make a second of the virtual clock.
    const int64_t before = host.now();
    EXPECT_EQ(app.stepSeconds(1), 30);
    EXPECT_EQ(host.now() - before, 1000);

    // A tapped key is seen pressed by a poll in the frame between.
    app.tapKey(platform::key::ESCAPE);
    // After the tap the key is no longer held, and -1 marks its release as the latest change.
    EXPECT_FALSE(MrlGraphics::keys->pressed(platform::key::ESCAPE));
    EXPECT_EQ(MrlGraphics::keys->state(platform::key::ESCAPE), -1);

    // A drag carries the sprite along, frame by frame.
    app.drag(310, 110, 410, 60, 5);
    app.step();
    EXPECT_FALSE(screen->hero->isDragging);
    EXPECT_EQ(screen->hero->x, 400);
    EXPECT_EQ(screen->hero->y, 50);

    int frames = 0;
    // The condition is checked before each step: it fails at counts 1, 2 and 3, each followed by a
    // frame, and holds at 4, which gives 3 frames.
    EXPECT_EQ(app.stepUntil([&] { return ++frames > 3; }, "three frames"), 3);
    try {
        app.stepUntil([] { return false; }, "the door to open", 10);
        ADD_FAILURE() << "no timeout";
    } catch (const MrlDriver::Timeout& e) {
        // Searching with rfind from position 0 tests for a prefix. Ten frames at 30 a second last
        // about 333 ms, and the text stops at "33" to leave the exact ending open.
        EXPECT_EQ(std::string(e.what()).rfind("gave up waiting for the door to open after 10 frames (33", 0),
                  0u)
            << e.what();
    }

    EXPECT_THROW(app.screenshot("/no/such/folder/shot.png"), std::runtime_error);
    EXPECT_THROW(app.typeText("\t"), std::invalid_argument);
}

TEST_F(MrlAppTest, TypedTextReachesTheStageAsItsKeys) {
    auto first = std::make_shared<MrlState>();
    MrlApp app(host, setup([first] { return first; }));
    std::vector<std::string> keys;
    host.stage().addEventListener(platform::events::KEY_DOWN, [&](platform::Event& e) {
        keys.push_back(std::to_string(e.keyCode) + ":" + std::to_string(e.charCode));
    });
    app.typeText("aZ!");
    // Each entry is key code and character code. A lower-case letter is one key, 65 with character
    // 97. The capital and the exclamation mark each need Shift first, logged as 16 with character
    // 0; the second Shift entry shows it is pressed anew for each character.
    EXPECT_EQ(keys, (std::vector<std::string>{"65:97", "16:0", "90:90", "16:0", "49:33"}));
}

TEST(MrlDriverTest, RefusesAWindowlessHostThatIsNotHeadless) {
    struct OtherHost : platform::Host {
        OtherHost() : Host(10, 10) {}
        ~OtherHost() override { release(); }
    } other;
    // Building the driver on such a host succeeds; the refusal comes when it is asked to step or
    // click.
    MrlDriver drive(other);
    EXPECT_THROW(drive.step(), std::logic_error);
    EXPECT_THROW(drive.click(1, 1), std::logic_error);
}
