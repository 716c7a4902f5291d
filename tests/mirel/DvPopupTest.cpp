/*
 * Checks how a tooltip is tied to its group, the screen and the sprite that owns it. The fixture
 * makes one screen, sets it as the current state, and makes one group that the helper fills with
 * tooltips. The tests then destroy, kill or update one side and look at what is left on the
 * others.
 */
#include "mirel/DvPopup.h"

#include "TextFixture.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlGroup.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlState.h"

#include <gtest/gtest.h>

#include <memory>

using mirel::DvPopup;
using mirel::MrlGraphics;
using mirel::MrlGroup;

namespace {

class DvPopupTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        screen = std::make_shared<mirel::MrlState>();
        screen->create();
        // A plain pointer that owns nothing; the fixture's member keeps the screen alive during
        // the test.
        MrlGraphics::_state = screen.get();
        group = std::make_shared<MrlGroup>();
    }
    void TearDown() override { screen->destroy(); }
    std::shared_ptr<DvPopup> tooltip(const std::string& text) {
        // Passing the group to the constructor and adding the tooltip to it are separate steps,
        // and a tooltip in use needs both.
        auto t = std::make_shared<DvPopup>(90, text, group);
        group->add(t);
        return t;
    }
    std::shared_ptr<mirel::MrlState> screen;
    std::shared_ptr<MrlGroup> group;
};

TEST_F(DvPopupTest, NewTooltipHasItsFixedLook) {
    auto t = tooltip("Rusty Sword");
    EXPECT_EQ(t->getFont(), "FontAnonymousPro");
    EXPECT_EQ(t->getSize(), 15);
    EXPECT_EQ(t->getColor(), 0xC2AC30u);
    EXPECT_EQ(t->getAlignment(), "center");
    EXPECT_EQ(t->getShadow(), 0x000001u);
    EXPECT_TRUE(t->mouseBound);
    EXPECT_FALSE(t->customBound);
    EXPECT_EQ(t->width, 90);
    // The parent is a weak link, so a tooltip does not keep its group alive.
    EXPECT_EQ(t->parent.lock(), group);
}

TEST_F(DvPopupTest, DestroyTakesItOutOfItsGroupAndOffTheScreen) {
    auto t = tooltip("Goblin");
    // The tooltip is now in two groups, its own and the screen's default one, and destroy has to
    // clear both.
    screen->add(t);
    ASSERT_TRUE(screen->defaultGroup->has(t));
    t->destroy();
    EXPECT_FALSE(group->has(t));
    EXPECT_FALSE(screen->defaultGroup->has(t));
    EXPECT_FALSE(t->parent.lock());
    EXPECT_EQ(t->getText(), "");
    // A second destroy must be harmless, with group and text already gone.
    t->destroy();

    // Made without a group, it touches no group.
    auto loose = std::make_shared<DvPopup>(50, "Loose");
    auto other = tooltip("Other");
    loose->destroy();
    EXPECT_TRUE(group->has(other));
}

TEST_F(DvPopupTest, OwnerHidesItsTooltipOnUpdateAndTakesItAlongWhenDestroyed) {
    auto owner = std::make_shared<mirel::MrlSprite>(10, 10);
    auto t = tooltip("Hero");
    owner->setPopup(t);
    EXPECT_FALSE(t->visible);
    // Turned on by hand, because setPopup has just hidden it and the update would otherwise have
    // nothing to show.
    t->visible = true;
    owner->update();
    EXPECT_FALSE(t->visible);

    // A killed owner leaves its tooltip hidden in the group.
    auto killed = std::make_shared<mirel::MrlSprite>(0, 0);
    auto kept = tooltip("Bat");
    killed->setPopup(kept);
    killed->kill();
    EXPECT_TRUE(group->has(kept));
    // kill drops the owner's link without destroying the tooltip.
    EXPECT_FALSE(killed->getPopup());

    owner->destroy();
    EXPECT_FALSE(group->has(t));
    EXPECT_TRUE(group->has(kept));
}

TEST_F(DvPopupTest, GroupKillPassesOverTheTooltipThatMovesIntoTheSlotJustVisited) {
    auto first = tooltip("One");
    auto second = tooltip("Two");
    auto third = tooltip("Three");
    // Slot 0 holds One; once it has gone, Two moves to slot 0 and Three to slot 1, which is
    // visited next. Two is never reached.
    group->kill();
    // Each killed tooltip leaves the group; the next one moves into its slot.
    EXPECT_FALSE(group->has(first));
    EXPECT_TRUE(group->has(second));
    EXPECT_FALSE(group->has(third));
    EXPECT_EQ(second->getText(), "Two");
}

} // namespace
