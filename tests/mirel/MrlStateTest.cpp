/*
 * Takes screens by hand through create, update, cover, uncover and destroy, and checks at each
 * stage which events reach them and where their members are drawn. After create, initialized is
 * -1; the first update makes it 0, and the second makes it 1, registers the listeners and calls
 * init. Input is sent through the host, so a handler count rises only when the event really got
 * through. Screens, camera and follow meet in the static fields of MrlGraphics, so a screen is put
 * in _state before its updates and taken out again at teardown.
 */
#include "mirel/MrlState.h"
#include "InputFixture.h"
#include "mirel/MrlGroup.h"
#include "mirel/MrlSprite.h"

#include <stdexcept>
#include <vector>

using namespace mirel;

namespace {

// Both handlers call the base first, so touch recording and the Escape rule still run, and then
// count. The counters belong to the object and are not reset by destroy, so they add up over a
// second create.
class CountingScreen : public MrlState {
public:
    int inits = 0, keyDowns = 0, mouseDowns = 0;
    void init() override { ++inits; }
    void onKeyDown(platform::Event& e) override {
        MrlState::onKeyDown(e);
        ++keyDowns;
    }
    void onMouseDown(platform::Event& e) override {
        MrlState::onMouseDown(e);
        ++mouseDowns;
    }
};

// An object that records its own key listener, as widgets do.
class Listening : public MrlSprite {
public:
    int keys = 0;
    // The handler captures this, so it is tied to the object's address and must not outlive it.
    MrlHandler h = makeHandler([this](platform::Event&) { ++keys; });
    void listen() { addEventListener(platform::events::KEY_DOWN, h); }
};

// An object whose update ends its screen, as a switch of screens from inside
// the frame's update does.
class EndsScreen : public MrlObject {
public:
    explicit EndsScreen(MrlState& owner) : screen(owner) {}
    // The screen is torn down while its own group is still in the middle of updating its members,
    // this object among them.
    void update() override {
        MrlObject::update();
        screen.destroy();
    }
    // A plain reference, because the screen's group already owns this object; an owning pointer
    // back would form a cycle.
    MrlState& screen;
};

} // namespace

class MrlStateTest : public InputTest {
protected:
    // Two updates are needed before the screen hears events. _state gets a raw pointer, so the
    // caller must hold the returned pointer for as long as the screen is in use.
    std::shared_ptr<CountingScreen> makeRunning() {
        auto s = std::make_shared<CountingScreen>();
        s->create();
        MrlGraphics::_state = s.get();
        s->update();
        s->update();
        return s;
    }
    void TearDown() override {
        // The test body's local screen has already been released by now, so the raw pointer is
        // cleared before the base teardown can run with it.
        MrlGraphics::_state = nullptr;
        InputTest::TearDown();
    }
};

TEST_F(MrlStateTest, ListenersArriveOnTheSecondUpdate) {
    auto s = std::make_shared<CountingScreen>();
    s->create();
    MrlGraphics::_state = s.get();
    EXPECT_EQ(s->initialized, -1);
    // The list exists from create on, but stays empty until the second update.
    EXPECT_EQ(s->eventListeners->size(), 0u);
    host->keyDown(platform::key::A);
    s->update();
    EXPECT_EQ(s->initialized, 0);
    // The key is released first so that the next keyDown is a fresh press, this time between the
    // first and second update.
    host->keyUp(platform::key::A);
    host->keyDown(platform::key::A);
    EXPECT_EQ(s->keyDowns, 0);
    EXPECT_EQ(s->inits, 0);
    // The keyboard followed every event all the same.
    EXPECT_TRUE(keys().pressed("A"));

    s->update();
    EXPECT_EQ(s->initialized, 1);
    EXPECT_EQ(s->inits, 1);
    EXPECT_EQ(s->eventListeners->size(), 7u);
    host->keyDown(platform::key::B);
    host->pointerDown(30, 40);
    EXPECT_EQ(s->keyDowns, 1);
    EXPECT_EQ(s->mouseDowns, 1);
    EXPECT_EQ(s->touchX, 30);
    EXPECT_EQ(s->touchY, 40);
    // A third update must neither call init again nor add the seven listeners a second time.
    s->update();
    EXPECT_EQ(s->inits, 1);
    EXPECT_EQ(s->eventListeners->size(), 7u);
}

TEST_F(MrlStateTest, HandlersRecordTheTouchAndSuppressEscape) {
    auto s = makeRunning();
    // Fractions are dropped: 12.7 becomes 12 and 99.2 becomes 99.
    host->pointerMove(12.7, 99.2);
    EXPECT_EQ(s->touchX, 12);
    EXPECT_EQ(s->touchY, 99);
    // A position of 6000 on either axis is ignored as a whole. Had the tap at (5, 6000) been taken
    // for its valid x alone, touchX would now be 5.
    host->pointerMove(6000, 5);
    host->tap(5, 6000);
    EXPECT_EQ(s->touchX, 12);
    host->tap(7, 8);
    EXPECT_EQ(s->touchX, 7);

    // The events are built here and passed straight to the handler, so their prevented flag can be
    // read afterwards.
    platform::Event esc, other;
    esc.charCode = 27;
    other.charCode = 13;
    s->onKeyDown(esc);
    s->onKeyDown(other);
    EXPECT_TRUE(esc.isDefaultPrevented());
    EXPECT_FALSE(other.isDefaultPrevented());
}

TEST_F(MrlStateTest, CreateTwiceFailsAndARecreatedScreenStartsAnew) {
    auto s = makeRunning();
    // create is refused while the screen is live; destroy has to come first, as it does further
    // down.
    EXPECT_THROW(s->create(), std::runtime_error);
    auto sprite = std::make_shared<MrlSprite>();
    s->add(sprite);
    s->destroy();
    EXPECT_TRUE(s->destroyed);
    EXPECT_FALSE(s->defaultGroup);
    EXPECT_FALSE(s->eventListeners);
    EXPECT_FALSE(sprite->exists);
    host->keyDown(platform::key::A);
    EXPECT_EQ(s->keyDowns, 0);

    s->create();
    EXPECT_FALSE(s->destroyed);
    EXPECT_EQ(s->initialized, -1);
    EXPECT_TRUE(s->defaultGroup->members.empty());
    s->update();
    s->update();
    // One init from the first life and one from the second. The new life needs its own two updates
    // before it listens.
    EXPECT_EQ(s->inits, 2);
    host->keyDown(platform::key::B);
    EXPECT_EQ(s->keyDowns, 1);
}

TEST_F(MrlStateTest, CoveringPausesEveryListenerAndUncoveringRestoresThem) {
    auto s = makeRunning();
    auto member = std::make_shared<Listening>();
    s->add(member);
    member->listen();
    host->keyDown(platform::key::A);
    EXPECT_EQ(s->keyDowns, 1);
    EXPECT_EQ(member->keys, 1);

    s->setIsStacked(true);
    EXPECT_TRUE(s->getIsStacked());
    host->keyDown(platform::key::B);
    EXPECT_EQ(s->keyDowns, 1);
    EXPECT_EQ(member->keys, 1);

    s->setIsStacked(false);
    host->keyDown(platform::key::C);
    EXPECT_EQ(s->keyDowns, 2);
    EXPECT_EQ(member->keys, 2);
    // Three in total, two of them the screen's and the member's. A higher count would mean that
    // uncovering added listeners without the old ones having been removed.
    EXPECT_EQ(host->stage().listenerCount(platform::events::KEY_DOWN), 1u + 1 + 1);
}

TEST_F(MrlStateTest, APushedScreenHearsNothingUntilItsSecondUpdate) {
    auto below = makeRunning();
    auto above = std::make_shared<CountingScreen>();
    // What a push does: cover the top, then create the new screen.
    below->setIsStacked(true);
    above->create();
    MrlGraphics::_state = above.get();
    // Key A falls before the new screen's first update and key B between its two updates. Neither
    // screen counts them: one is paused, the other not yet listening.
    host->keyDown(platform::key::A);
    above->update();
    host->keyDown(platform::key::B);
    EXPECT_EQ(below->keyDowns, 0);
    EXPECT_EQ(above->keyDowns, 0);
    EXPECT_TRUE(keys().pressed("A"));
    EXPECT_TRUE(keys().pressed("B"));
    above->update();
    host->keyDown(platform::key::C);
    EXPECT_EQ(above->keyDowns, 1);
    EXPECT_EQ(below->keyDowns, 0);

    // What a pop does: tear the top down, uncover the one below.
    above->destroy();
    MrlGraphics::_state = below.get();
    below->setIsStacked(false);
    host->keyDown(platform::key::D);
    EXPECT_EQ(above->keyDowns, 1);
    EXPECT_EQ(below->keyDowns, 1);
}

TEST_F(MrlStateTest, UncoveringRestoresTheFollow) {
    auto s = makeRunning();
    auto hero = std::make_shared<MrlSprite>(400, 300);
    s->add(hero);
    MrlGraphics::elapsed = 0.033333;
    MrlGraphics::followCenter = MrlPoint(200, 120);
    MrlGraphics::follow(hero, 15);
    // Enough steps for the camera to settle before the screen is covered.
    for (int i = 0; i < 30; ++i)
        MrlGraphics::doFollow();

    // Covering saves the follow, so it has to happen before unfollow clears the live one.
    s->setIsStacked(true);
    // What the switch's engine reset does.
    MrlGraphics::unfollow();
    s->setIsStacked(false);
    ASSERT_EQ(MrlGraphics::followTarget.lock(), hero);
    EXPECT_EQ(MrlGraphics::followLerp, 15);
    // Jumped to centre the hero on the screen, then one step toward the follow centre.
    const double jumpX = 240 - 400 - 4;
    // The jump leaves x at 240 - 400 - 4 = -164 and the target is -204. One step is -40 * 15 *
    // 0.033333, about -20, which gives -184.
    const double targetX = 200 - 400 - 4;
    EXPECT_EQ(MrlGraphics::scroll.x, jumpX + MrlGraphics::makeEven((targetX - jumpX) * 15 * 0.033333));
    EXPECT_EQ(MrlGraphics::scroll.x, -184);
    // Then it settles near the follow centre again (even steps stop short).
    for (int i = 0; i < 30; ++i)
        MrlGraphics::doFollow();
    EXPECT_NEAR(MrlGraphics::scroll.x, targetX, 3);
    EXPECT_NEAR(MrlGraphics::scroll.y, 120 - 300 - 4, 3);
}

TEST_F(MrlStateTest, UncoveringWithoutAFollowLeavesTheResetCamera) {
    auto s = makeRunning();
    // This scroll is not brought back: with no follow to restore, the zero left by unfollow
    // stands.
    MrlGraphics::scroll = MrlPoint(-50, -20);
    s->setIsStacked(true);
    MrlGraphics::unfollow();
    s->setIsStacked(false);
    EXPECT_EQ(MrlGraphics::scroll.x, 0);
    EXPECT_EQ(MrlGraphics::scroll.y, 0);
    EXPECT_FALSE(MrlGraphics::followTarget.lock());
}

TEST_F(MrlStateTest, CoveredScreenDrawsWithItsSavedCamera) {
    MrlGraphics::buffer = platform::Bitmap::create(480, 320, false, 0xFF000000);
    auto s = makeRunning();
    auto sprite = std::make_shared<MrlSprite>(100, 50);
    s->add(sprite);
    s->update();
    // With this camera the sprite at (100, 50) lands on pixel (80, 40). unfollow then sets the
    // live scroll to 0, which would draw it at (100, 50), so the two pixels tell which camera was
    // used.
    MrlGraphics::scroll = MrlPoint(-20, -10);
    s->setIsStacked(true);
    MrlGraphics::unfollow();

    s->render();
    EXPECT_EQ(MrlGraphics::buffer->getPixel32(80, 40), 0xFFFFFFFFu);
    EXPECT_EQ(MrlGraphics::buffer->getPixel32(100, 50), 0xFF000000u);
    // The saved camera applies during render alone; the live scroll is back at 0 afterwards.
    EXPECT_EQ(MrlGraphics::scroll.x, 0);

    // Uncovered, it draws with the live camera.
    s->setIsStacked(false);
    // Wiped so that the next pixel read can come only from the second render.
    MrlGraphics::buffer->fill(0xFF000000);
    s->render();
    EXPECT_EQ(MrlGraphics::buffer->getPixel32(100, 50), 0xFFFFFFFFu);
}

TEST_F(MrlStateTest, CoveredBeforeItsSecondUpdate) {
    MrlGraphics::buffer = platform::Bitmap::create(480, 320, false, 0xFF000000);
    auto s = std::make_shared<CountingScreen>();
    s->create();
    MrlGraphics::_state = s.get();
    s->add(std::make_shared<MrlSprite>(100, 50));
    s->update();
    MrlGraphics::scroll = MrlPoint(-20, -10);
    s->setIsStacked(true);
    // Covered after one update, the screen has no saved camera. The sprite is then drawn at its
    // own (100, 50), not at (80, 40) where the live scroll would put it, and that scroll stays at
    // -20.
    EXPECT_FALSE(s->_scroll);
    s->render();
    EXPECT_EQ(MrlGraphics::buffer->getPixel32(100, 50), 0xFFFFFFFFu);
    EXPECT_EQ(MrlGraphics::scroll.x, -20);
}

TEST_F(MrlStateTest, MembersJoinAndLeaveThroughTheScreen) {
    struct Watching : MrlSprite {
        std::vector<MrlState*> added, removed;
        void onAdd(MrlState* s) override { added.push_back(s); }
        // Records the call before passing it on to the base.
        void onRemove(MrlState* s) override {
            removed.push_back(s);
            MrlSprite::onRemove(s);
        }
    };
    auto s = makeRunning();
    auto w = std::make_shared<Watching>();
    EXPECT_EQ(s->add(w), w);
    EXPECT_EQ(w->added, std::vector<MrlState*>{s.get()});
    EXPECT_TRUE(s->defaultGroup->has(w));

    // A killed direct member leaves the screen's group.
    w->kill();
    EXPECT_EQ(w->removed, std::vector<MrlState*>{s.get()});
    EXPECT_FALSE(s->defaultGroup->has(w));

    // An object further down stays in its own group.
    auto inner = std::make_shared<MrlGroup>();
    auto deep = std::make_shared<MrlSprite>();
    inner->add(deep);
    s->add(inner);
    deep->kill();
    EXPECT_TRUE(inner->has(deep));
    EXPECT_FALSE(deep->exists);

    s->destroy();
    // The group is gone after destroy, so remove has nothing to search and returns null.
    EXPECT_EQ(s->remove(w), nullptr);
}

TEST_F(MrlStateTest, SharedScreenCursorAndClear) {
    auto cursor = std::make_shared<MrlSprite>();
    // Cursor and background colour are static, so they are set before a screen exists and are
    // picked up when it starts.
    MrlState::setCursor(cursor);
    MrlState::bgColor = 0xFF102030;
    auto s = makeRunning();
    EXPECT_FALSE(host->stage().cursorVisible);
    EXPECT_EQ(cursor->zIndex, 100);
    EXPECT_TRUE(s->defaultGroup->has(cursor));
    host->pointerMove(33, 44);
    // updateInput has to run before update, which copies the pointer position to the cursor.
    MrlGraphics::updateInput();
    s->update();
    EXPECT_EQ(cursor->x, 33);
    EXPECT_EQ(cursor->y, 44);

    ASSERT_TRUE(MrlState::screen);
    EXPECT_EQ(MrlState::screen->width, 480);
    EXPECT_FALSE(MrlState::screen->exists);
    // A nonzero start value, so that the reset done by preProcess shows.
    MrlGraphics::numRenders = 9;
    s->preProcess();
    EXPECT_EQ(MrlGraphics::numRenders, 0);
    EXPECT_EQ(MrlState::screen->getPixels()->getPixel32(0, 0), 0xFF102030u);
}

TEST_F(MrlStateTest, AMembersUpdateMayEndTheScreen) {
    auto s = makeRunning();
    auto later = std::make_shared<MrlObject>();
    // The group holds the sole pointer to this object, which therefore ends its own owner from
    // inside its update. It is added before the other member so that one is still waiting its
    // turn.
    s->add(std::make_shared<EndsScreen>(*s));
    s->add(later);
    s->update();
    EXPECT_TRUE(s->destroyed);
    EXPECT_FALSE(s->defaultGroup);
    EXPECT_FALSE(later->exists) << "destroyed with the screen's group";
}

TEST_F(MrlStateTest, AScreenEndedOnItsSecondUpdateNeitherListensNorInitialises) {
    auto s = std::make_shared<CountingScreen>();
    s->create();
    MrlGraphics::_state = s.get();
    s->update();
    // Added after the first update, so the end falls inside the second one, just where listeners
    // and init would otherwise follow.
    s->add(std::make_shared<EndsScreen>(*s));
    s->update();
    EXPECT_TRUE(s->destroyed);
    EXPECT_EQ(s->inits, 0);
    EXPECT_FALSE(s->eventListeners) << "no listeners recorded after the end";
    host->keyDown(platform::key::A);
    EXPECT_EQ(s->keyDowns, 0);
}
