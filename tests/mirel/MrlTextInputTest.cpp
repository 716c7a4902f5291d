/*
 * Types into a text input through the simulated host and checks what the field keeps, and when it
 * is shown or listening. The widget is a sprite paired with a platform text field that sits on the
 * screen by itself, so the field's visibility has to follow whether the sprite is being drawn. The
 * fixture renders the sprite once per frame while drawn is true, and the field catches up as
 * frames are stepped.
 */
#include "mirel/MrlTextInput.h"
#include "WidgetInputFixture.h"

#include <memory>
#include <string>

using namespace mirel;

namespace {

class MrlTextInputTest : public WidgetInputTest {
protected:
    MrlTextInputPtr input;
    // Set to false to act as a screen that has stopped drawing the field, without touching the
    // input itself.
    bool drawn = true;

    void SetUp() override {
        WidgetInputTest::SetUp();
        input = std::make_shared<MrlTextInput>(40, 60, 120);
        // The root draws the screen inside its frame listener, registered
        // before the field's.
        onFrame = [this] {
            if (drawn && input->visible) input->render();
        };
        // One frame has to pass before the field is shown and can be typed into.
        host->step();
    }
    void TearDown() override {
        // The input is released while the base fixture is still set up.
        input.reset();
        WidgetInputTest::TearDown();
    }
    void type(const std::string& text) { drive->typeText(text); }
};

} // namespace

TEST_F(MrlTextInputTest, NewFieldIsAnEditableLineInBlackAndWhite) {
    auto& tf = *input->_tf;
    EXPECT_TRUE(tf.editable);
    EXPECT_FALSE(tf.multiline());
    EXPECT_TRUE(input->getBackgroundVisible());
    EXPECT_EQ(input->getBackgroundColor(), 0x000000u);
    EXPECT_TRUE(input->getBorderVisible());
    EXPECT_EQ(input->getBorderColor(), 0xFFFFFFu);
    EXPECT_TRUE(input->alwaysVisible);
    EXPECT_TRUE(screenState.contains(&tf));
    EXPECT_EQ(input->filterMode, MrlTextInput::NO_FILTER);
    // Drawn once: shown at the sprite's place.
    EXPECT_TRUE(tf.visible);
    EXPECT_EQ(tf.x, 40);
    EXPECT_EQ(tf.y, 60);
}

TEST_F(MrlTextInputTest, FiltersAndUpperCase) {
    struct Case {
        int mode;
        bool upper;
        const char* typed;
        const char* left;
    };
    // Filtering comes with or without upper case: "ab1" under ONLY_ALPHA loses its digit and ends
    // as "AB". The unknown mode 99 filters nothing.
    const Case cases[] = {
        {MrlTextInput::ONLY_NUMERIC, false, "12a3", "123"},
        {MrlTextInput::ONLY_ALPHA, false, "a1b", "ab"},
        {MrlTextInput::ONLY_ALPHANUMERIC, false, "a-1 b", "a1b"},
        {MrlTextInput::ONLY_ALPHA, true, "ab1", "AB"},
        {MrlTextInput::NO_FILTER, true, "x y-1", "X Y-1"},
        {MrlTextInput::NO_FILTER, false, "a-1 b", "a-1 b"},
        {99, false, "a-1", "a-1"},
    };
    for (const Case& c : cases) {
        // Cleared on the platform field directly, so no text carries over from one case to the
        // next.
        input->_tf->setText("");
        input->filterMode = c.mode;
        input->forceUpperCase = c.upper;
        type(c.typed);
        EXPECT_EQ(input->getText(), c.left) << c.typed;
    }
}

TEST_F(MrlTextInputTest, CustomFilterRemovesEveryMatch) {
    input->filterMode = MrlTextInput::CUSTOM_FILTER;
    // The mode alone removes nothing until a pattern is set.
    type("abc");
    EXPECT_EQ(input->getText(), "abc");
    input->_tf->setText("");
    input->customFilterPattern = std::regex("[aeiou]");
    type("banana");
    EXPECT_EQ(input->getText(), "bnn");
}

TEST_F(MrlTextInputTest, EnterAddsNothingAndIsPrevented) {
    type("ok");
    // Built by hand rather than typed, so that its prevented flag can be read after the dispatch.
    platform::Event enter;
    enter.type = platform::events::KEY_DOWN;
    enter.keyCode = 13;
    enter.charCode = 13;
    host->stage().dispatchEvent(enter);
    EXPECT_TRUE(enter.isDefaultPrevented());
    EXPECT_EQ(input->getText(), "ok");
}

TEST_F(MrlTextInputTest, LengthIsLimited) {
    input->setMaxLength(3);
    type("abcdef");
    EXPECT_EQ(input->getText(), "abc");
}

TEST_F(MrlTextInputTest, FieldHidesWithinTwoFramesOnceNotDrawn) {
    // A further frame with drawing on must leave the field visible.
    host->step();
    ASSERT_TRUE(input->_tf->visible);
    drawn = false;
    // Two frames are allowed, since the field learns it is no longer drawn only by a frame passing
    // without a render.
    host->step(2);
    EXPECT_FALSE(input->_tf->visible);
    // A hidden field takes no typing.
    type("zz");
    EXPECT_EQ(input->getText(), "");
    drawn = true;
    host->step();
    EXPECT_TRUE(input->_tf->visible);
}

TEST_F(MrlTextInputTest, FieldTakenOffTheScreenStopsListening) {
    screenState.removeChild(input->_tf);
    // The sprite is still rendered in this frame, which must not bring the detached field back to
    // listening.
    host->step();
    type("abc");
    EXPECT_EQ(input->getText(), "");
}

TEST_F(MrlTextInputTest, DestroyTakesTheFieldOffTheScreen) {
    // Taken before destroy and used afterwards just to look for the field on the screen.
    auto* tf = input->_tf.get();
    input->destroy();
    EXPECT_FALSE(screenState.contains(tf));
    // Nothing is expected of these two calls except that they finish once the input has ended.
    type("abc");
    host->step();
}
