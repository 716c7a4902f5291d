/*
 * Checks how a dialog carries its members, shares its scroll factor with them and paints a
 * background beneath them. The dialog has a current position and a target. An update closes the
 * gap between the two in one step and hands the same step to the members, so the tests set a
 * target or a position, run update and read where the members ended up. The first update differs,
 * because it adds the dialog's whole position to the members present by then.
 */
#include "mirel/MrlDialog.h"
#include "WidgetFixture.h"
#include "mirel/MrlSprite.h"

#include <memory>

using namespace mirel;

namespace {

// Counts its updates; moves nothing by itself.
class Probe : public MrlObject {
public:
    using MrlObject::MrlObject;
    // Stays at 0 for a member that the dialog moves without updating, so a test can tell the two
    // apart.
    int updates = 0;
    void update() override { ++updates; }
};

class MrlDialogTest : public WidgetTest {};

} // namespace

// Coordinates count as relative to the dialog until its first update: early goes from (10, 5) to
// (110, 55), while late, added afterwards, keeps (10, 5) as it stands.
TEST_F(MrlDialogTest, MembersMadeBeforeTheFirstUpdateAreRelative) {
    auto d = std::make_shared<MrlDialog>(100, 50);
    auto early = std::make_shared<Probe>(10, 5);
    d->add(early);
    d->update();
    EXPECT_EQ(early->x, 110);
    EXPECT_EQ(early->y, 55);

    auto late = std::make_shared<Probe>(10, 5);
    d->add(late);
    d->update();
    EXPECT_EQ(late->x, 10);
    EXPECT_EQ(late->y, 5);
    EXPECT_EQ(early->x, 110);

    // The step is 160 - 100 = 60 and both members get it, however they were placed: 110 becomes
    // 170 and 10 becomes 70.
    d->targetX = 160;
    d->update();
    EXPECT_EQ(d->x, 160);
    EXPECT_EQ(early->x, 170);
    EXPECT_EQ(late->x, 70);
    EXPECT_EQ(late->y, 5);
}

// A nested dialog has to be moved through its target. If only its x were shifted, its own update
// would pull it back. Here inner goes to 20 + 100 = 120 and leaf to 1 + 120 = 121 within one
// update of outer.
TEST_F(MrlDialogTest, NestedDialogMovesThroughItsTargetInTheSamePass) {
    auto outer = std::make_shared<MrlDialog>(100, 50);
    auto inner = std::make_shared<MrlDialog>(20, 10);
    auto leaf = std::make_shared<Probe>(1, 1);
    inner->add(leaf);
    outer->add(inner);
    outer->update();
    EXPECT_EQ(inner->targetX, 120);
    EXPECT_EQ(inner->x, 120);
    EXPECT_EQ(leaf->x, 121);
    EXPECT_EQ(leaf->y, 61);

    outer->targetX = 160;
    outer->update();
    EXPECT_EQ(inner->targetX, 180);
    EXPECT_EQ(leaf->x, 181);
    EXPECT_EQ(leaf->y, 61);
}

// A value written to x lasts until the next update. The step is then 40 - 300 = -260, which takes
// m from 40 to -220.
TEST_F(MrlDialogTest, WrittenPositionIsReplacedByTheTarget) {
    auto d = std::make_shared<MrlDialog>(40, 40);
    auto m = std::make_shared<Probe>(0, 0);
    d->add(m);
    d->update();
    // The dialog is already at its target, so this update must not add the position to m a second
    // time.
    d->update();
    EXPECT_EQ(m->x, 40);
    d->x = 300;
    d->update();
    EXPECT_EQ(d->x, 40);
    // Back at the target from where it was written: the member follows the step.
    EXPECT_EQ(m->x, 40 - 260);
}

TEST_F(MrlDialogTest, StillDialogMovesNothing) {
    auto d = std::make_shared<MrlDialog>(0, 0);
    auto m = std::make_shared<Probe>(7, 9);
    d->add(m);
    for (int i = 0; i < 3; ++i)
        d->update();
    EXPECT_EQ(m->x, 7);
    EXPECT_EQ(m->y, 9);
    EXPECT_EQ(m->updates, 3);
}

// Being moved depends on exists, being updated also on active. The inactive member therefore goes
// from 1 to 31 with no update, the absent one keeps 2, and the null slot is stepped over.
TEST_F(MrlDialogTest, InactiveMembersMoveAndAbsentOnesDoNot) {
    auto d = std::make_shared<MrlDialog>(30, 0);
    auto inactive = std::make_shared<Probe>(1, 0);
    auto absent = std::make_shared<Probe>(2, 0);
    inactive->active = false;
    absent->exists = false;
    d->add(inactive);
    d->add(absent);
    d->members.push_back(nullptr);
    MrlGraphics::numUpdates = 0;
    d->update();
    EXPECT_EQ(inactive->x, 31);
    EXPECT_EQ(inactive->updates, 0);
    EXPECT_EQ(absent->x, 2);
    EXPECT_EQ(absent->updates, 0);
    EXPECT_EQ(MrlGraphics::numUpdates, 0);
}

// Mounting keeps the offset held at the time of the call, here (10, -10), so an anchor moved to x
// 250 puts the dialog at 260.
TEST_F(MrlDialogTest, MountedDialogFollowsItsMount) {
    auto anchor = std::make_shared<Probe>(200, 100);
    auto d = std::make_shared<MrlDialog>(210, 90);
    d->mount(anchor);
    anchor->x = 250;
    d->update();
    EXPECT_EQ(d->x, 260);
    EXPECT_EQ(d->y, 90);
}

// A member added the default way points to the dialog's own scrollFactor object. Passing false
// leaves it the one it was made with, whose factor is 1.
TEST_F(MrlDialogTest, ScrollFactorIsSharedUnlessAskedOtherwise) {
    auto d = std::make_shared<MrlDialog>();
    EXPECT_EQ(d->scrollFactor->x, 0);
    EXPECT_TRUE(d->_dialog);
    auto shared = std::make_shared<Probe>();
    auto own = std::make_shared<Probe>();
    d->add(shared);
    d->add(own, false);
    EXPECT_EQ(shared->scrollFactor, d->scrollFactor);
    EXPECT_NE(own->scrollFactor, d->scrollFactor);
    EXPECT_EQ(own->scrollFactor->x, 1);
    // An in-place change reaches every sharing member.
    d->scrollFactor->x = 1;
    EXPECT_EQ(shared->scrollFactor->x, 1);
}

// When the old object is not a member the list stays as it was, yet b is still returned and has
// already taken the dialog's scroll factor of 0.
TEST_F(MrlDialogTest, ReplaceReturnsTheNewObjectEvenForAStranger) {
    auto d = std::make_shared<MrlDialog>();
    auto a = std::make_shared<Probe>();
    auto b = std::make_shared<Probe>();
    auto stranger = std::make_shared<Probe>();
    d->add(a);
    EXPECT_EQ(d->replace(stranger, b), b);
    ASSERT_EQ(d->members.size(), 1u);
    EXPECT_EQ(d->members[0], a);
    EXPECT_EQ(b->scrollFactor->x, 0);

    EXPECT_EQ(d->replace(a, b), b);
    EXPECT_EQ(d->members[0], b);
}

TEST_F(MrlDialogTest, BackgroundColours) {
    struct Case {
        uint32_t colour;
        double radius;
        uint32_t centre, corner;
    };
    const Case cases[] = {
        {0x00000000, 0, 0x00000000, 0x00000000},
        {0xFF000000, 0, 0xFF000000, 0xFF000000},
        {0xFFBCB59A, 0, 0xFFBCB59A, 0xFFBCB59A},
        // Rounded: the alpha byte is not used, the corners stay clear.
        {0x00000000, 15, 0xFF000000, 0x00000000},
        {0x2000FF00, 15, 0xFF00FF00, 0x00000000},
    };
    for (const Case& c : cases) {
        // The fractions are cut off, so the bitmap is 60 by 40.
        auto d = std::make_shared<MrlDialog>(0, 0, 60.7, 40.2);
        d->setBackgroundColor(c.colour, c.radius);
        ASSERT_TRUE(d->background);
        auto px = d->background->getPixels();
        EXPECT_EQ(px->width(), 60);
        EXPECT_EQ(px->height(), 40);
        EXPECT_EQ(px->getPixel32(30, 20), c.centre) << std::hex << c.colour;
        EXPECT_EQ(px->getPixel32(0, 0), c.corner) << std::hex << c.colour;
        EXPECT_EQ(d->background->zIndex, -1);
    }
}

// The second colour repaints the existing sprite, so the count stays at two. The background sits
// at index 0 although m was added first, which makes m draw over it.
TEST_F(MrlDialogTest, OneBackgroundSpriteUnderTheMembers) {
    auto d = std::make_shared<MrlDialog>(10, 10, 20, 20);
    auto m = std::make_shared<MrlSprite>(0, 0);
    m->createGraphic(4, 4, 0xFFFF0000);
    d->add(m);
    d->setBackgroundColor(0xFF0000FF);
    d->setBackgroundColor(0xFF00FF00);
    EXPECT_EQ(d->members.size(), 2u);
    EXPECT_EQ(d->members[0], d->background);
    d->update();
    d->render();
    EXPECT_EQ(pixel(11, 11), 0xFFFF0000u);
    EXPECT_EQ(pixel(20, 20), 0xFF00FF00u);
    d->setBackgroundAlpha(0);
    clearScreen();
    d->render();
    EXPECT_EQ(pixel(20, 20), 0xFF000000u);
}

// The 2 by 2 pattern repeats from the top left corner: pixel (4, 4) maps to black (0, 0) and (5,
// 4) to white (1, 0). Without tiling the sprite takes the image's own width of 2.
TEST_F(MrlDialogTest, TiledBackgroundRepeatsTheImage) {
    MrlImageClass checker{"test.Checker", [] {
                              auto b = platform::Bitmap::create(2, 2, true, 0xFFFFFFFF);
                              b->setPixel32(0, 0, 0xFF000000);
                              b->setPixel32(1, 1, 0xFF000000);
                              return b;
                          }};
    auto d = std::make_shared<MrlDialog>(0, 0, 7, 5);
    d->setBackgroundGraphic(checker, true);
    auto px = d->background->getPixels();
    EXPECT_EQ(px->width(), 7);
    EXPECT_EQ(px->getPixel32(4, 4), 0xFF000000u);
    EXPECT_EQ(px->getPixel32(5, 4), 0xFFFFFFFFu);
    d->setBackgroundGraphic(checker);
    EXPECT_EQ(d->background->width, 2);
}

TEST_F(MrlDialogTest, DestroyTakesTheBackgroundAndMembers) {
    auto d = std::make_shared<MrlDialog>();
    auto m = std::make_shared<Probe>();
    d->add(m);
    d->setBackgroundColor(0xFF000000);
    // Held here because destroy clears the dialog's pointer, and the sprite's released pixels are
    // checked afterwards.
    auto bg = d->background;
    d->destroy();
    EXPECT_FALSE(d->background);
    EXPECT_FALSE(bg->getPixels());
    EXPECT_FALSE(m->exists);
    EXPECT_TRUE(d->members.empty());
}
