/*
 * Pins down how a group places, orders, draws and tears down its members. Positions are relative
 * to the group until its first update or reset carries them, and absolute afterwards. The list is
 * put in zIndex order when membership changes, not when a zIndex does, and render walks it in that
 * order unless the group is baked, in which case it shows a stored bitmap until a redraw is asked
 * for. Drawing is checked through pixels of the fixture's screen and through the render counter.
 */
#include "mirel/MrlGroup.h"
#include "ScreenFixture.h"
#include "platform/Random.h"

#include <algorithm>
#include <iterator>
#include <vector>

using namespace mirel;

class MrlGroupTest : public ScreenTest {};

static std::shared_ptr<MrlSprite> square(double x, double y, uint32_t colour, int size = 10) {
    auto s = std::make_shared<MrlSprite>(x, y);
    s->createGraphic(size, size, colour);
    return s;
}

TEST_F(MrlGroupTest, MembersAreRelativeUntilTheFirstUpdate) {
    MrlGroup g;
    g.x = 100;
    g.y = 50;
    auto m = std::make_shared<MrlObject>(10, 5);
    g.add(m);
    g.update();
    EXPECT_EQ(m->x, 110);
    EXPECT_EQ(m->y, 55);
    g.update();
    EXPECT_EQ(m->x, 110);
    // Members are absolute by now, so assigning x moves nothing by itself; it only changes the
    // place the next reset measures from.
    g.x = 300;
    g.update();
    EXPECT_EQ(m->x, 110);
    // The shift is 150 - 300 = -150, which takes the member from 110 to -40.
    g.reset(150, 50);
    EXPECT_EQ(m->x, -40);
    // A member added after the first update is taken as absolute already and is not carried.
    auto later = std::make_shared<MrlObject>(7, 7);
    g.add(later);
    g.update();
    EXPECT_EQ(later->x, 7);
}

TEST_F(MrlGroupTest, ResetAfterUpdateCarriesByTheDifference) {
    MrlGroup g;
    g.x = 100;
    g.y = 50;
    auto m = std::make_shared<MrlObject>(10, 5);
    g.add(m);
    g.update();
    g.reset(150, 50);
    EXPECT_EQ(m->x, 160);
    EXPECT_EQ(m->y, 55);
}

TEST_F(MrlGroupTest, FirstResetShiftsByItsOwnArguments) {
    MrlGroup g;
    g.x = 100;
    g.y = 50;
    auto m = std::make_shared<MrlObject>(10, 5);
    auto gone = std::make_shared<MrlObject>(1, 1);
    gone->exists = false;
    g.add(m);
    g.add(gone);
    // With no update before it, this reset treats the members as still relative and adds 200 and
    // 80 in full, not the difference from 100 and 50. It also counts as the first placing, so the
    // update below must not carry them again.
    g.reset(200, 80);
    EXPECT_EQ(m->x, 210);
    EXPECT_EQ(m->y, 85);
    EXPECT_EQ(gone->x, 1);
    g.update();
    EXPECT_EQ(m->x, 210);
}

TEST_F(MrlGroupTest, NestedGroupsCarryTheirMembers) {
    auto outer = std::make_shared<MrlGroup>();
    auto inner = std::make_shared<MrlGroup>();
    auto s = std::make_shared<MrlObject>(1, 1);
    outer->x = outer->y = 100;
    inner->x = inner->y = 10;
    inner->add(s);
    outer->add(inner);
    outer->update();
    EXPECT_EQ(inner->x, 110);
    EXPECT_EQ(inner->y, 110);
    // The start of 1 gains 10 from inner and 100 from outer, each counted once.
    EXPECT_EQ(s->x, 111);
    EXPECT_EQ(s->y, 111);
}

TEST_F(MrlGroupTest, ZIndexOrderAndEmptySlots) {
    MrlGroup g;
    auto a = std::make_shared<MrlObject>(), b = std::make_shared<MrlObject>(),
         c = std::make_shared<MrlObject>();
    a->zIndex = 5;
    b->zIndex = -1;
    c->zIndex = 0;
    g.add(a);
    g.add(b);
    g.add(c);
    EXPECT_EQ(g.members, (std::vector<MrlObjectPtr>{b, c, a}));
    b->zIndex = 10;
    EXPECT_EQ(g.members[0], b); // no re-sort until membership changes
    // Passing false keeps the slot and empties it, so the size stays 3. The change of membership
    // also sorts: the empty slot goes to the front, and b, now at 10, goes behind a.
    EXPECT_EQ(g.remove(c, false), c);
    EXPECT_EQ(g.members.size(), 3u);
    EXPECT_EQ(g.members[0], nullptr);
    EXPECT_EQ(g.members[1], a);
    EXPECT_EQ(g.members[2], b);
    EXPECT_EQ(g.getFirstNull(), 0);
    EXPECT_EQ(g.remove(c), nullptr);
    auto d = std::make_shared<MrlObject>();
    EXPECT_EQ(g.replace(c, d), nullptr);
    EXPECT_EQ(g.replace(a, d), d);
    EXPECT_TRUE(g.has(d));
    EXPECT_FALSE(g.has(a));
    EXPECT_EQ(MrlGroup::zIndexSort(nullptr, nullptr), 0);
    EXPECT_EQ(MrlGroup::zIndexSort(nullptr, d.get()), -1);
    EXPECT_EQ(MrlGroup::zIndexSort(d.get(), nullptr), 1);
}

// Whether a member is placed into the known order or the list is sorted
// anew, the group holds what a full stable sort after every add, remove and
// replace gives: empty slots first, then ascending zIndex, equals in the
// order they came. A zIndex changed in between counts at the next change of
// membership, in this group and in another that holds the same member.
TEST_F(MrlGroupTest, PlacedMembersKeepTheOrderOfAFullSort) {
    MrlGroup g, other;
    std::vector<MrlObjectPtr> model;
    auto sortModel = [&] {
        std::stable_sort(model.begin(), model.end(), [](const auto& a, const auto& b) {
            return MrlGroup::zIndexSort(a.get(), b.get()) < 0;
        });
    };
    // A fixed seed makes a failing step repeatable, and the step number is in the trace. The
    // generator takes the upper half of the state because the low bits of such a sequence repeat
    // after few steps.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        // Half of the draws add a member, two in ten change a zIndex, and one in ten each removes
        // a member, empties its slot or replaces it.
        const uint32_t op = next(10);
        std::vector<MrlObjectPtr> present;
        std::copy_if(model.begin(), model.end(), std::back_inserter(present),
                     [](const auto& m) { return m; });
        // Picked from the filled slots only, so the branches below can look it up in the model
        // without meeting an empty one. With none left, the step adds a member whatever was drawn.
        const MrlObjectPtr held =
            present.empty() ? nullptr : present[next(static_cast<uint32_t>(present.size()))];
        if (op < 5 || !held) {
            auto o = std::make_shared<MrlObject>();
            // Only five values, -2 to 2, so ties are frequent and the order among equals is really
            // put to the test.
            o->zIndex = static_cast<int32_t>(next(5)) - 2;
            if (op == 0) other.add(o);
            g.add(o);
            model.push_back(o);
        } else if (op < 7) {
            // Changes nothing now; the next change of membership sorts.
            held->zIndex = static_cast<int32_t>(next(5)) - 2;
        } else if (op == 7) {
            g.remove(held);
            model.erase(std::find(model.begin(), model.end(), held));
        } else if (op == 8) {
            g.remove(held, false);
            *std::find(model.begin(), model.end(), held) = nullptr;
        } else {
            auto o = std::make_shared<MrlObject>();
            o->zIndex = static_cast<int32_t>(next(5)) - 2;
            // The newcomer takes the old member's slot before sorting, which decides its place
            // among members of equal zIndex.
            g.replace(held, o);
            *std::find(model.begin(), model.end(), held) = o;
        }
        // Draws 5 and 6 normally leave the membership alone, so the model must stay unsorted as
        // the group does. If one of them added a member for want of a held one, the model had
        // nothing but empty slots, and a member at the end is already in order.
        if (op != 5 && op != 6) sortModel();
        ASSERT_TRUE(g.members == model);
    }
    // A member shared with the other group: its change reaches that one too.
    ASSERT_FALSE(other.members.empty());
    other.members.front()->zIndex = 100;
    other.add(std::make_shared<MrlObject>());
    EXPECT_EQ(other.members.back()->zIndex, 100);
}

TEST_F(MrlGroupTest, SharedScrollFactorIsOnePoint) {
    MrlGroup g;
    auto m = std::make_shared<MrlObject>();
    // With true the member takes over the group's own scroll factor object, so a write through
    // either is seen by both.
    g.add(m, true);
    g.scrollFactor->x = 0;
    EXPECT_EQ(m->scrollFactor->x, 0);
}

TEST_F(MrlGroupTest, DrawsInZOrderAndCullsOffScreen) {
    MrlGroup g;
    auto top = square(20, 20, 0xFFFF0000);
    auto below = square(25, 25, 0xFF00FF00);
    top->zIndex = 2;
    g.add(top);
    g.add(below);
    // World x -9 is screen x -10 (its right edge touches 0); -10 is -11.
    auto touching = square(-9, 100, 0xFF0000FF);
    auto culled = square(-10, 100, 0xFF0000FF);
    auto kept = square(-10, 200, 0xFF0000FF);
    kept->alwaysVisible = true;
    g.add(touching);
    g.add(culled);
    g.add(kept);
    g.render();
    // Pixel 27 lies in both squares and shows the one with the higher zIndex, though it was added
    // first; 32 lies only in the other.
    EXPECT_EQ(screen->getPixel32(27, 27), 0xFFFF0000u);
    EXPECT_EQ(screen->getPixel32(32, 32), 0xFF00FF00u);
    // The four are top, below, touching and kept. Touching counts as drawn although its columns,
    // -10 to -1, leave nothing on the screen.
    EXPECT_EQ(MrlGraphics::numRenders, 4);
}

TEST_F(MrlGroupTest, EmptyGroupOffTheScreenHidesItsMembers) {
    MrlGroup outer;
    auto inner = std::make_shared<MrlGroup>();
    inner->x = -1;
    auto s = square(50, 50, 0xFFFF0000);
    inner->add(s);
    outer.add(inner);
    // The member itself lies well inside the screen; it is the inner group's own place at -1 that
    // hides it. No update runs, so the member is never carried and stays at 50.
    outer.render();
    EXPECT_EQ(screen->getPixel32(55, 55), 0xFF000000u);
    inner->x = 0;
    outer.render();
    EXPECT_EQ(screen->getPixel32(55, 55), 0xFFFF0000u);
}

TEST_F(MrlGroupTest, TheDrawFilterLeavesMembersOutOfThePictureOnlyWhileSet) {
    MrlGroup g;
    auto left = square(10, 10, 0xFFFF0000);
    auto right = square(30, 10, 0xFF00FF00);
    g.add(left);
    g.add(right);
    // A member for which this returns false is passed over while drawing, but its visible flag is
    // left alone, so clearing the filter brings it back.
    g.drawFilter = [&](const MrlObject& member) { return &member != left.get(); };
    g.render();
    EXPECT_EQ(screen->getPixel32(15, 15), 0xFF000000u);
    EXPECT_EQ(screen->getPixel32(35, 15), 0xFF00FF00u);
    EXPECT_TRUE(left->visible);
    g.drawFilter = nullptr;
    g.render();
    EXPECT_EQ(screen->getPixel32(15, 15), 0xFFFF0000u);
}

TEST_F(MrlGroupTest, CountsAndQueries) {
    MrlGroup empty;
    // An empty group answers -1, which tells it apart from a group whose members are all dead,
    // which answers 0.
    EXPECT_EQ(empty.countLiving(), -1);
    EXPECT_EQ(empty.getRandom(), nullptr);
    MrlGroup g;
    auto m = std::make_shared<MrlObject>();
    g.add(m);
    m->kill();
    EXPECT_EQ(g.countLiving(), 0);
    EXPECT_EQ(g.countDead(), 1);
    EXPECT_EQ(g.getFirstAvail(), m);
    EXPECT_TRUE(g.resetFirstAvail(3, 4));
    EXPECT_EQ(m->x, 3);
    EXPECT_EQ(g.getFirstAlive(), m);

    MrlGroup slots;
    auto only = std::make_shared<MrlObject>();
    // Filled directly, so no sort moves the one member from index 3. A pick that did not step over
    // empty slots would return null four times in five, and 50 draws would show it.
    for (int i = 0; i < 5; ++i)
        slots.members.push_back(i == 3 ? only : nullptr);
    platform::Random::seed(99);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(slots.getRandom(), only);
}

TEST_F(MrlGroupTest, KillAndDestroyReachEveryMember) {
    auto stage = std::make_shared<platform::Stage>(480, 320);
    // The members' key listeners end up on this stage, so it has to be in place before they are
    // added.
    MrlGraphics::_stage = stage;
    auto g = std::make_shared<MrlGroup>();
    auto inner = std::make_shared<MrlGroup>();
    auto a = std::make_shared<MrlObject>(), b = std::make_shared<MrlObject>();
    int calls = 0;
    auto h = makeHandler([&calls](platform::Event&) { ++calls; });
    a->addEventListener("keyDown", h);
    b->addEventListener("keyDown", h);
    inner->add(b);
    g->add(a);
    g->add(inner);

    g->pauseEventListeners();
    platform::Event e;
    e.type = "keyDown";
    stage->dispatchEvent(e);
    EXPECT_EQ(calls, 0);
    g->resumeEventListeners();
    platform::Event e2;
    e2.type = "keyDown";
    stage->dispatchEvent(e2);
    // Both members share the handler, so 2 means each was called once, including the one in the
    // nested group.
    EXPECT_EQ(calls, 2);

    g->kill();
    EXPECT_FALSE(a->exists);
    EXPECT_FALSE(b->exists);
    // Killing leaves the members in the list; only destroy empties it. The second destroy below
    // has to cope with a group already emptied.
    EXPECT_EQ(g->members.size(), 2u);
    g->destroy();
    g->destroy();
    EXPECT_TRUE(g->members.empty());
    EXPECT_FALSE(b->active);
    EXPECT_EQ(stage->listenerCount("keyDown"), 0u);
}

TEST_F(MrlGroupTest, BakedGroupDrawsIntoItsOwnBitmap) {
    auto g = std::make_shared<MrlGroup>();
    auto m = square(80, 270, 0xFFFF0000, 4);
    g->add(m);
    g->update(); // the group stands at (0, 0): nothing moves
    g->bakeInBounds(70, 264, 340, 56);
    g->render();
    ASSERT_TRUE(g->_bakedPixels);
    // The bitmap starts at the bounds' corner: 80 - 70 = 10 and 270 - 264 = 6.
    EXPECT_EQ(g->_bakedPixels->getPixel32(10, 6), 0xFFFF0000u);
    EXPECT_EQ(screen->getPixel32(80, 270), 0xFFFF0000u);
    EXPECT_EQ(m->x, 80); // carried back after the redraw

    m->visible = false;
    // Blacked out first, so that red found afterwards can only come from this render.
    screen->fill(0xFF000000);
    g->render();
    EXPECT_EQ(screen->getPixel32(80, 270), 0xFFFF0000u); // not redrawn yet
    g->makeDirty();
    screen->fill(0xFF000000);
    g->render();
    EXPECT_EQ(screen->getPixel32(80, 270), 0xFF000000u);
}

TEST_F(MrlGroupTest, OpaqueBakedGroupKeepsOldPixels) {
    auto g = std::make_shared<MrlGroup>();
    auto m = square(10, 10, 0xFF00FF00, 4);
    g->add(m);
    g->update();
    g->bakeInBounds(0, 0, 40, 40, false);
    g->render();
    m->visible = false;
    // Forces a redraw. The bitmap without transparency is not cleared for it, so the green of the
    // member now hidden stays, and places never drawn on are opaque black.
    MrlGraphics::rebakeAll = true;
    g->render();
    EXPECT_EQ(g->_bakedPixels->getPixel32(11, 11), 0xFF00FF00u);
    EXPECT_EQ(g->_bakedPixels->getPixel32(30, 30), 0xFF000000u);
}

TEST_F(MrlGroupTest, BakedRedrawUpdatesMembersTwiceMore) {
    auto g = std::make_shared<MrlGroup>();
    auto m = std::make_shared<MrlObject>();
    m->velocity.x = 30;
    g->add(m);
    MrlGraphics::elapsed = 1.0 / 30;
    g->bakeInBounds(0, 0, 10, 10);
    // Each update moves the member 30 / 30 = 1 pixel. This one gives 1, and the first render,
    // which has to redraw the bitmap, updates twice more: 3.
    g->update();
    g->render();
    EXPECT_NEAR(m->x, 3, 1e-9);
    // The bitmap is up to date now, so only this update counts: 4.
    g->update();
    g->render();
    EXPECT_NEAR(m->x, 4, 1e-9);
}

namespace {
// Takes itself out of its group when updated.
class Leaver : public MrlObject {
public:
    // Not owned. Null makes the object an ordinary member that stays put.
    MrlGroup* group = nullptr;
    int updates = 0;
    void update() override {
        ++updates;
        if (group) group->remove(std::static_pointer_cast<MrlObject>(shared_from_this()));
    }
};
class Counter : public MrlObject {
public:
    int updates = 0;
    void update() override { ++updates; }
};
} // namespace

TEST_F(MrlGroupTest, AMemberLeavingDuringTheWalkSkipsTheOneMovingIntoItsSlot) {
    MrlGroup g;
    g.update(); // absolute from here on, nothing to carry
    auto leaver = std::make_shared<Leaver>();
    leaver->group = &g;
    auto b = std::make_shared<Counter>(), c = std::make_shared<Counter>();
    // Set directly, which bypasses add and its sort and fixes the walking order.
    g.members = {leaver, b, c};
    // The leaver is at index 0. Its removal closes the gap, b slides to 0, and the walk goes on at
    // index 1, which now holds c. So b misses this round and the update counter ends at 2.
    g.updateMembers();
    EXPECT_EQ(leaver->updates, 1);
    EXPECT_EQ(b->updates, 0);
    EXPECT_EQ(c->updates, 1);
    EXPECT_EQ(g.members.size(), 2u);
    EXPECT_EQ(MrlGraphics::numUpdates, 2);
}
