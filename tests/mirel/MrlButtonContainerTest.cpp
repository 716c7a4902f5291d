/*
 * Checks where button and object containers place their items along the row or column and across
 * it. Positions are relative to the container until its first update, which adds the container's
 * own position; later layouts work in screen pixels. Expected values therefore depend on whether a
 * test has called update yet.
 */
#include "mirel/MrlButtonContainer.h"
#include "WidgetFixture.h"
#include "mirel/MrlObjectContainer.h"

#include <memory>

using namespace mirel;

namespace {

class MrlRowTest : public WidgetTest {
protected:
    static MrlButtonPtr button64() { return std::make_shared<MrlButton>(0, 0, 64, 64); }
};

} // namespace

TEST_F(MrlRowTest, ColumnOfFourButtonsForwardAndBackward) {
    struct Case {
        int order;
        double ys[4];
    };
    // Each button takes 64 pixels plus a gap of 10, a step of 74. Forward it starts at the
    // padding, 10; backward at 380 - 10 - 64 = 306 and counts down. Across the column it is
    // centred: (84 - 64) / 2 = 10.
    for (const Case& c : {Case{0, {10, 84, 158, 232}}, Case{1, {306, 232, 158, 84}}}) {
        auto column = std::make_shared<MrlButtonContainer>(0, 0, 84, 380, MrlButtonContainer::VERTICAL,
                                                           c.order, 10, 10);
        for (int i = 0; i < 4; ++i)
            column->addButton(button64());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(column->buttons[static_cast<size_t>(i)]->y, c.ys[i]) << c.order << " " << i;
            EXPECT_EQ(column->buttons[static_cast<size_t>(i)]->x, 10);
            EXPECT_EQ(column->buttons[static_cast<size_t>(i)]->zIndex, 1);
        }
    }
}

TEST_F(MrlRowTest, SingleItemsAtPaddingFromTheirStartingEdge) {
    auto column =
        std::make_shared<MrlButtonContainer>(0, 0, 100, 200, MrlButtonContainer::VERTICAL, 0, 10, 10);
    auto b = std::make_shared<MrlButton>(0, 0, 40, 20);
    column->addButton(b);
    EXPECT_EQ(b->y, 10);
    EXPECT_EQ(b->x, 30);

    auto row = std::make_shared<MrlButtonContainer>(0, 0, 200, 50, MrlButtonContainer::HORIZONTAL,
                                                    MrlButtonContainer::RIGHT_TO_LEFT, 10, 10);
    auto r = std::make_shared<MrlButton>(0, 0, 40, 20);
    row->addButton(r);
    // Right to left, the padding is measured from the right edge: 200 - 10 = 190.
    EXPECT_EQ(r->x + r->width, 190);
    EXPECT_EQ(r->y, 15);
}

TEST_F(MrlRowTest, RemovingTheMiddleItemClosesTheGap) {
    auto row =
        std::make_shared<MrlButtonContainer>(100, 0, 300, 40, MrlButtonContainer::HORIZONTAL, 0, 10, 5);
    auto a = std::make_shared<MrlButton>(0, 0, 30, 20);
    auto b = std::make_shared<MrlButton>(0, 0, 50, 20);
    auto c = std::make_shared<MrlButton>(0, 0, 30, 20);
    row->addButton(a);
    row->addButton(b);
    row->addButton(c);
    // Padding 10 and gap 5 put b at 10 + 30 + 5 = 45 and c at 45 + 50 + 5 = 100. Without b, c
    // takes over 45.
    EXPECT_EQ(c->x, 100);
    row->removeButton(b);
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(c->x, 45);
    EXPECT_FALSE(row->has(b));
    row->update();
    EXPECT_EQ(a->x, 110);
    EXPECT_EQ(c->x, 145);
    // The removed button is no longer moved, so it keeps its relative position while the others
    // gain the row's 100.
    EXPECT_EQ(b->x, 45);
}

TEST_F(MrlRowTest, EmptyListAndPlainMembersAreNotLaidOut) {
    auto row = std::make_shared<MrlObjectContainer>(0, 0, 200, 50, MrlObjectContainer::HORIZONTAL);
    row->updateLayout();
    auto belt = std::make_shared<MrlSprite>(3, 4);
    // Added with add rather than addObject, the sprite is a member of the group but not an item of
    // the row, so it keeps its place and is not counted.
    row->add(belt);
    auto item = std::make_shared<MrlSprite>();
    item->createGraphic(10, 10);
    row->addObject(item);
    EXPECT_EQ(belt->x, 3);
    EXPECT_EQ(item->x, 20);
    EXPECT_EQ(item->y, 20);
    EXPECT_EQ(row->getObjects().size(), 1u);
}

TEST_F(MrlRowTest, DialogInAnObjectRowMovesAtItsNextUpdate) {
    auto row =
        std::make_shared<MrlObjectContainer>(50, 60, 100, 300, MrlObjectContainer::VERTICAL, 0, 10, 10);
    auto panel = std::make_shared<MrlDialog>(0, 0, 40, 30);
    row->addObject(panel);
    // Layout gives a dialog a target instead of moving it. The row's update then adds its own
    // position: 50 + 30 = 80 and 60 + 10 = 70.
    EXPECT_EQ(panel->x, 0);
    EXPECT_EQ(panel->targetX, 30);
    EXPECT_EQ(panel->targetY, 10);
    row->update();
    EXPECT_EQ(panel->x, 80);
    EXPECT_EQ(panel->y, 70);
}

TEST_F(MrlRowTest, RowFilledBeforeItsFirstUpdateLandsOnScreen) {
    auto column =
        std::make_shared<MrlButtonContainer>(396, 0, 84, 380, MrlButtonContainer::VERTICAL, 0, 10, 10);
    auto b = button64();
    column->addButton(b);
    column->update();
    EXPECT_EQ(b->x, 406);
    EXPECT_EQ(b->y, 10);
    // A layout after the first update keeps screen pixels.
    auto c = button64();
    // The new button lands at 396 + 10 = 406 at once, and the first one does not gain the column's
    // 396 a second time.
    column->addButton(c);
    EXPECT_EQ(b->x, 406);
    EXPECT_EQ(c->x, 406);
    EXPECT_EQ(c->y, 84);
    column->update();
    EXPECT_EQ(c->y, 84);
}
