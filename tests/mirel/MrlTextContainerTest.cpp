/*
 * Adds lines to a text box and checks which ones stay, where they are placed and how they are
 * coloured or faded. The lines vector runs from oldest to newest whichever way the box stacks them
 * on screen, so index 0 is the next to be dropped. Placement takes effect with the box's first
 * update, while timed fading needs the engine clock, the tweener and the box moved on together,
 * which frame does.
 */
#include "mirel/MrlTextContainer.h"
#include "TextFixture.h"
#include "mirel/MrlTimer.h"
#include "platform/Tweener.h"

#include <memory>

using namespace mirel;

namespace {

class MrlTextContainerTest : public TextTest {
protected:
    // The tweener's own clock in whole milliseconds, kept apart from the engine's total in
    // seconds.
    int64_t nowMs = 0;
    void SetUp() override {
        TextTest::SetUp();
        MrlGraphics::elapsed = 1.0 / 30;
    }
    // One frame: engine clock, tweens, then the box.
    void frame(MrlTextContainer& box, int n = 1) {
        for (int i = 0; i < n; ++i) {
            MrlTimer::_total += 1.0 / 30;
            // Steps of 33, 33 and 34 ms take the clock from 0 to 33, 66 and 100, so three frames
            // make exactly a tenth of a second and the two clocks don't drift apart.
            nowMs += (nowMs % 100 == 66) ? 34 : 33;
            platform::Tweener::shared().update(nowMs);
            box.update();
        }
    }
    static std::vector<std::string> texts(const MrlTextContainer& box) {
        std::vector<std::string> out;
        for (auto& t : box.lines)
            out.push_back(t->getText());
        return out;
    }
};

} // namespace

TEST_F(MrlTextContainerTest, NewestOnTopStepsByTheFontSize) {
    auto box = std::make_shared<MrlTextContainer>(5, 7, 200, 200);
    for (const char* s : {"one", "two", "three", "four"})
        box->addText(s);
    // Three lines is the limit here, so the fourth pushed out "one".
    EXPECT_EQ(texts(*box), (std::vector<std::string>{"two", "three", "four"}));
    EXPECT_EQ(box->members.size(), 3u);
    box->update();
    // The newest line sits 10 below the box's top: 7 + 10 = 17. Older ones follow in steps of 10,
    // and x is 5 + 10 = 15.
    EXPECT_EQ(box->lines[2]->y, 17);
    EXPECT_EQ(box->lines[1]->y, 27);
    EXPECT_EQ(box->lines[0]->y, 37);
    EXPECT_EQ(box->lines[0]->x, 15);

    // After the first update lines are placed in screen pixels and stay.
    box->addText("five");
    box->update();
    EXPECT_EQ(box->lines[2]->y, 17);
    EXPECT_EQ(box->lines[0]->y, 37);
    EXPECT_EQ(box->lines[2]->getText(), "five");
    // Moving the target from 7 to 17 moves the newest line from 17 to 27 at the next update.
    box->targetY = 17;
    box->update();
    EXPECT_EQ(box->lines[2]->y, 27);
}

TEST_F(MrlTextContainerTest, OldestOnTopStepsBySizeAndSpacing) {
    auto box = std::make_shared<MrlTextContainer>(0, 0, 300, 300);
    // With the first update done, addText places the lines itself, and no further update is needed
    // before reading y.
    box->update();
    box->reverseOrder = false;
    box->setFormat("", 16, 0xFFFFFF, "left", 0x010101);
    box->addText("a");
    box->addText("b");
    box->addText("c");
    // Each step is the size 16 plus a gap of 3: 10, 29, 48.
    EXPECT_EQ(box->lines[0]->y, 10);
    EXPECT_EQ(box->lines[1]->y, 29);
    EXPECT_EQ(box->lines[2]->y, 48);
}

TEST_F(MrlTextContainerTest, HeightLimitKeepsAnExactFit) {
    // Measures one line, so the box height below can be given in real line heights instead of a
    // fixed number.
    MrlText probe(0, 0, 100, "x", true, "", 10);
    probe.setFormat("", 10, 0xFFFFFF, "left", 0);
    const double h = probe.height;
    ASSERT_GT(h, 4);
    // Four lines and three gaps fill the box exactly.
    auto box = std::make_shared<MrlTextContainer>(0, 0, 120, 4 * h + 3 * 3);
    // Lifts the line limit out of the way, leaving the height to decide what is dropped.
    box->maxLines = 100;
    for (int i = 0; i < 4; ++i)
        box->addText(std::string(1, 'x').append(std::to_string(i)));
    EXPECT_EQ(box->lines.size(), 4u);
    box->addText("x4");
    EXPECT_EQ(texts(*box), (std::vector<std::string>{"x1", "x2", "x3", "x4"}));
    EXPECT_EQ(box->members.size(), 4u);
}

TEST_F(MrlTextContainerTest, ColourStepsByAgeOldestFirst) {
    auto box = std::make_shared<MrlTextContainer>(0, 0, 200, 300);
    box->maxLines = 5;
    box->setColorStep(true);
    for (int i = 0; i < 3; ++i)
        box->addText("l");
    // Each line is 0x33 per channel darker than the next newer one, counted back from white.
    EXPECT_EQ(box->lines[0]->getColor(), 0x999999u);
    EXPECT_EQ(box->lines[1]->getColor(), 0xCCCCCCu);
    EXPECT_EQ(box->lines[2]->getColor(), 0xFFFFFFu);
    box->setColorStep(true, std::vector<uint32_t>{0x111111, 0x222222});
    box->addText("l");
    box->addText("l");
    // With five lines and two colours, the oldest takes the first colour and the other four share
    // the last.
    EXPECT_EQ(box->lines[0]->getColor(), 0x111111u);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(box->lines[i]->getColor(), 0x222222u);
}

TEST_F(MrlTextContainerTest, OpacityStepsByAge) {
    auto box = std::make_shared<MrlTextContainer>(0, 0, 200, 300);
    box->maxLines = 4;
    box->stepAlphaEffect = true;
    for (int i = 0; i < 4; ++i)
        box->addText("l");
    // Four lines span 0.1 to 1 in three steps of 0.3.
    EXPECT_NEAR(box->lines[0]->getAlpha(), 0.1, 1e-9);
    EXPECT_NEAR(box->lines[1]->getAlpha(), 0.4, 1e-9);
    EXPECT_NEAR(box->lines[2]->getAlpha(), 0.7, 1e-9);
    EXPECT_EQ(box->lines[3]->getAlpha(), 1);
}

TEST_F(MrlTextContainerTest, TimedFadeThenScrollAway) {
    auto box = std::make_shared<MrlTextContainer>(0, 0, 200, 100);
    box->fadeEffect = true;
    box->addText("old");
    // 29 frames are about 0.97 s and 31 about 1.03 s, so the fade has to begin near the one second
    // mark. Checking on both sides avoids relying on the exact frame.
    frame(*box, 29);
    EXPECT_FALSE(box->isFading);
    frame(*box, 2);
    ASSERT_TRUE(box->isFading);
    frame(*box, 15);
    // About half a second into the fade, the opacity should be near one half.
    EXPECT_LT(box->lines[0]->getAlpha(), 0.7);
    EXPECT_GT(box->lines[0]->getAlpha(), 0.3);
    frame(*box, 14);
    ASSERT_EQ(box->lines.size(), 1u);
    frame(*box, 3);
    EXPECT_TRUE(box->lines.empty());
    EXPECT_FALSE(box->isFading);
    EXPECT_TRUE(box->members.empty());
}

TEST_F(MrlTextContainerTest, NewFormatReachesShownLines) {
    auto box = std::make_shared<MrlTextContainer>(0, 0, 200, 100);
    box->addText("shown");
    // Kept to show that a shown line is measured again, not merely restyled.
    const double before = box->lines[0]->height;
    box->setFormat("", 24, 0x00FF00);
    EXPECT_EQ(box->lines[0]->getColor(), 0x00FF00u);
    EXPECT_EQ(box->lines[0]->getSize(), 24);
    EXPECT_GT(box->lines[0]->height, before);
    box->addText("new");
    EXPECT_EQ(box->lines[1]->getSize(), 24);
}

TEST_F(MrlTextContainerTest, DroppedLinesAreEnded) {
    auto box = std::make_shared<MrlTextContainer>(0, 0, 200, 200);
    box->addText("first");
    // This pointer keeps the dropped line alive so that its state can still be read.
    auto first = box->lines[0];
    for (int i = 0; i < 3; ++i)
        box->addText("more");
    EXPECT_FALSE(first->_tf);
    EXPECT_FALSE(box->has(first));
}
