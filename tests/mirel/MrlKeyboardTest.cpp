/*
 * Feeds key events through the host and checks the number state() gives for a key: 2 in the first
 * frame of a press, 1 while held, -1 in the first frame after a release, 0 when up. Key events
 * change the answer of pressed() at once, while frames run by host->step() move 2 on to 1 and -1
 * on to 0. Tests therefore read either straight after an event or from inside a frame through the
 * onFrame hook. The later tests cover repeated key-downs, unknown codes, reset() and an extra
 * input step in mid-event.
 */
#include "mirel/MrlKeyboard.h"
#include "InputFixture.h"

#include <set>
#include <string>
#include <vector>

using namespace mirel;

class MrlKeyboardTest : public InputTest {
protected:
    // The state of the key as each frame's update sees it, for n frames.
    std::vector<int> framesOf(const std::string& name, int n) {
        std::vector<int> seen;
        onFrame = [&] { seen.push_back(keys().state(name)); };
        host->step(n);
        // The hook holds seen and name by reference, so it has to be cleared before they go out of
        // scope; a later step would otherwise write to a dead vector.
        onFrame = nullptr;
        return seen;
    }
};

TEST_F(MrlKeyboardTest, KeyTable) {
    struct Case {
        const char* name;
        int code;
    } cases[] = {{"A", 65},      {"Z", 90},      {"ZERO", 48},   {"NINE", 57},        {"F1", 112},
                 {"F12", 123},   {"PLUS", 187},  {"MINUS", 189}, {"NONUMLOCK_5", 12}, {"TAB", 9},
                 {"ESCAPE", 27}, {"QUOTE", 222}, {"SHIFT", 16},  {"RIGHT", 39}};
    for (const auto& c : cases) {
        // Stops the test here for a missing name, since at() on the next line would throw.
        ASSERT_TRUE(keys()._lookup.count(c.name)) << c.name;
        EXPECT_EQ(keys()._lookup.at(c.name), c.code) << c.name;
    }
    // Every name and every code once, every slot holding its own name, and
    // every key backed by its named flag.
    std::set<std::string> names;
    std::set<int> codes;
    for (const platform::Key& k : MrlKeyboard::keyTable()) {
        const std::string name(k.name);
        const int code = k.code;
        names.insert(name);
        codes.insert(code);
        // An empty slot must end the test before the two lines below dereference it.
        ASSERT_TRUE(keys()._map[static_cast<size_t>(code)]);
        EXPECT_EQ(keys()._map[static_cast<size_t>(code)]->name, name);
        EXPECT_NE(keys()._map[static_cast<size_t>(code)]->flag, nullptr) << name;
    }
    // The sets drop repeats: two entries sharing a code would leave names at 73 but codes at 72.
    EXPECT_EQ(names.size(), 73u);
    EXPECT_EQ(codes.size(), 73u);
    EXPECT_EQ(keys()._lookup.size(), 73u);
}

TEST_F(MrlKeyboardTest, PressedFollowsTheKeyAndItsField) {
    host->keyDown(platform::key::ESCAPE);
    EXPECT_TRUE(keys().pressed("ESCAPE"));
    EXPECT_TRUE(keys().ESCAPE);
    EXPECT_FALSE(keys().ENTER);
    host->step(3);
    EXPECT_TRUE(keys().pressed("ESCAPE"));
    host->keyUp(platform::key::ESCAPE);
    EXPECT_FALSE(keys().pressed("ESCAPE"));
    EXPECT_FALSE(keys().ESCAPE);
    // An unknown name is an ordinary false in all three queries, not an error.
    EXPECT_FALSE(keys().pressed("NOT_A_KEY"));
    EXPECT_FALSE(keys().justPressed("NOT_A_KEY"));
    EXPECT_FALSE(keys().justReleased("NOT_A_KEY"));
}

TEST_F(MrlKeyboardTest, StatesStepOncePerFrame) {
    // Pressed between frames: just pressed for one frame, then held.
    host->keyDown(platform::key::A);
    EXPECT_EQ(framesOf("A", 3), (std::vector<int>{2, 1, 1}));
    EXPECT_TRUE(keys().pressed("A"));
    // Released between frames: just released for one frame, then up.
    host->keyUp(platform::key::A);
    EXPECT_EQ(framesOf("A", 3), (std::vector<int>{-1, 0, 0}));
}

TEST_F(MrlKeyboardTest, PressAndReleaseBetweenFramesReadsJustReleased) {
    host->step();
    host->keyDown(platform::key::SPACE);
    // Both events arrive before a frame runs, so the release replaces the press: the frames read
    // -1, 0, 0 and the 2 is lost.
    host->keyUp(platform::key::SPACE);
    EXPECT_FALSE(keys().pressed("SPACE"));
    bool everJustPressed = false;
    std::vector<bool> released;
    onFrame = [&] {
        // Accumulates over the frames, so a single true in any of them would stick.
        everJustPressed |= keys().justPressed("SPACE");
        released.push_back(keys().justReleased("SPACE"));
    };
    host->step(3);
    EXPECT_FALSE(everJustPressed);
    EXPECT_EQ(released, (std::vector<bool>{true, false, false}));
}

TEST_F(MrlKeyboardTest, TransitionsBetweenSteps) {
    // A key-down while the key reads just released makes it just pressed again.
    host->keyDown(platform::key::B);
    host->step();
    host->keyUp(platform::key::B);
    host->step();
    ASSERT_TRUE(keys().justReleased("B"));
    host->keyDown(platform::key::B);
    EXPECT_EQ(framesOf("B", 2), (std::vector<int>{2, 1}));

    // A key-up of a key that is not down leaves it up, with no release.
    host->keyUp(platform::key::C);
    // The state stays 0 here; a -1 would report a release that had no press before it.
    EXPECT_EQ(framesOf("C", 1), (std::vector<int>{0}));
    EXPECT_FALSE(keys().pressed("C"));
}

TEST_F(MrlKeyboardTest, RepeatedKeyDownsDoNotCallBackAgain) {
    std::vector<int> statesAtCall;
    keys().onJustPressed = [&](platform::Event& e) {
        EXPECT_EQ(e.keyCode, 68);
        // Called before the state and the flag change.
        statesAtCall.push_back(keys().state("D"));
        EXPECT_FALSE(keys().D);
    };
    // Three key-downs, one call: the second comes before any frame and the third after one, and
    // neither finds the key up.
    host->keyDown(platform::key::D);
    host->keyDown(platform::key::D);
    host->step();
    host->keyDown(platform::key::D);
    EXPECT_EQ(statesAtCall, (std::vector<int>{0}));
    // The repeat after the step does not start a new press, which would have read 2.
    EXPECT_EQ(framesOf("D", 1), (std::vector<int>{1}));
}

TEST_F(MrlKeyboardTest, CodesOutsideTheTableChangeNothing) {
    // A negative code matters as much as a large one: -1 cast to size_t becomes a huge index.
    for (int code : {300, 192, 256, -1}) {
        const platform::Key odd{"odd", code, 0};
        host->keyDown(odd);
        host->step();
        host->keyUp(odd);
        host->step();
    }
    // Goes through the real keys, because a stray code can only show by disturbing one of them.
    for (const platform::Key& k : MrlKeyboard::keyTable()) {
        const std::string name(k.name);
        EXPECT_EQ(keys().state(name), 0) << name;
        EXPECT_FALSE(keys().pressed(name)) << name;
    }
}

TEST_F(MrlKeyboardTest, ResetReleasesHeldKeysSilently) {
    host->keyDown(platform::key::LEFT);
    host->step(2);
    // No key-up is sent. The state drops straight to 0, so the next frame reads 0 and not the -1
    // of a normal release.
    keys().reset();
    EXPECT_FALSE(keys().pressed("LEFT"));
    EXPECT_FALSE(keys().LEFT);
    EXPECT_EQ(framesOf("LEFT", 1), (std::vector<int>{0}));
    // After the reset this counts as a new press and reads 2, although the host has not reported a
    // release in between.
    host->keyDown(platform::key::LEFT);
    EXPECT_EQ(framesOf("LEFT", 1), (std::vector<int>{2}));
}

TEST_F(MrlKeyboardTest, ExtraStepInsideAHandlerSpendsThePress) {
    // The play screen steps input inside its own press handler.
    int seenInHandler = 0;
    // Runs while the key-down is still being delivered. The 2 it reads shows that the keyboard has
    // already taken the event by then.
    host->stage().addEventListener(platform::events::KEY_DOWN, [&](platform::Event&) {
        MrlGraphics::updateInput();
        seenInHandler = keys().state("W");
    });
    host->keyDown(platform::key::W);
    EXPECT_EQ(seenInHandler, 2);
    // The input step in the handler used up the frame that would have read 2, so the first real
    // frame already reads 1.
    EXPECT_EQ(framesOf("W", 1), (std::vector<int>{1}));
}
