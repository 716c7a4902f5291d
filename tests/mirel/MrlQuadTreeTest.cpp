/*
 * Exercises MrlUtil::overlap() and the MrlQuadTree beneath it. World bounds and a division count,
 * held statically in MrlUtil, set the area that is searched and how finely it is split. Objects or
 * groups are placed in two lists of the tree, and overlapping pairs go to a callback or, without
 * one, are killed. The fixture sets a 300 by 300 world before each test, so a test that needs
 * other bounds, or none, has to change them first.
 */
#include "mirel/MrlQuadTree.h"
#include "EngineFixture.h"
#include "mirel/MrlGroup.h"
#include "mirel/MrlUtil.h"

#include <set>
#include <string>

using namespace mirel;

namespace {

MrlObjectPtr box(double x, double y, double w, double h) {
    return std::make_shared<MrlObject>(x, y, w, h);
}

// Pairs seen by the callback, in call order.
struct Pairs {
    // Raw pointers serve as identities to compare with get(), so the objects have to outlive the
    // record.
    std::vector<std::pair<MrlObject*, MrlObject*>> seen;
    // Handed back for each reported pair. overlap() returns true when the callback accepts a pair,
    // so false here lets a test see the report without a positive result.
    bool answer = true;
    // The lambda captures this, so the Pairs object must stay alive and in place for as long as
    // the callback is in use.
    MrlUtil::OverlapCallback callback() {
        return [this](const MrlObjectPtr& o, const MrlObjectPtr& p) {
            seen.emplace_back(o.get(), p.get());
            return answer;
        };
    }
};

} // namespace

class MrlQuadTreeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MrlUtil::setWorldBounds(0, 0, 300, 300);
    }
};

// The boxes share a 5 by 5 area, so the false result comes from the absent bounds alone. Neither
// box is killed and no tree is left behind.
TEST_F(MrlQuadTreeTest, NoWorldBoundsNoTest) {
    MrlUtil::resetStatics();
    auto a = box(0, 0, 10, 10), b = box(5, 5, 10, 10);
    EXPECT_FALSE(MrlUtil::overlap(a, b));
    EXPECT_TRUE(a->exists);
    EXPECT_TRUE(b->exists);
    EXPECT_FALSE(MrlUtil::quadTree);
}

TEST_F(MrlQuadTreeTest, WorldBoundsKeepWhatIsNotGiven) {
    // A width of 0, a height of -5 and 0 divisions count as not given, so the earlier 300, 300 and
    // 3 stay. The position has no such rule: x and y are taken as passed.
    MrlUtil::setWorldBounds(10, 20, 0, -5, 0);
    ASSERT_TRUE(MrlUtil::quadTreeBounds);
    EXPECT_EQ(MrlUtil::quadTreeBounds->x, 10);
    EXPECT_EQ(MrlUtil::quadTreeBounds->y, 20);
    EXPECT_EQ(MrlUtil::quadTreeBounds->width, 300);
    EXPECT_EQ(MrlUtil::quadTreeBounds->height, 300);
    EXPECT_EQ(MrlUtil::quadTreeDivisions, 3);
    MrlUtil::setWorldBounds(0, 0, 50, 60, 5);
    EXPECT_EQ(MrlUtil::quadTreeBounds->width, 50);
    EXPECT_EQ(MrlUtil::quadTreeDivisions, 5);
    // The camera bounds set the world rectangle too.
    MrlGraphics::followBounds(16, 8, 816, 508);
    // followBounds() takes edges rather than a size: 816 - 16 gives the width 800 and 508 - 8 the
    // height 500.
    EXPECT_EQ(MrlUtil::quadTreeBounds->x, 16);
    EXPECT_EQ(MrlUtil::quadTreeBounds->y, 8);
    EXPECT_EQ(MrlUtil::quadTreeBounds->width, 800);
    EXPECT_EQ(MrlUtil::quadTreeBounds->height, 500);
    // The last argument set to false leaves the world rectangle alone, so the width stays 800
    // instead of becoming 1.
    MrlGraphics::followBounds(0, 0, 1, 1, false);
    EXPECT_EQ(MrlUtil::quadTreeBounds->width, 800);
}

// The first box spans 20 to 30 in x, and the second starts at 20 + px. An offset of 10 only makes
// the edges meet. A depth of 1e-6 counts as overlap and one of 1e-8 does not, so the tolerance
// lies between the two. In y the boxes share 5 pixels in each case, which leaves x to decide.
TEST_F(MrlQuadTreeTest, TouchingEdgesDoNotOverlap) {
    struct Case {
        double px;
        bool overlaps;
    } cases[] = {{10, false},  {10 - 1e-6, true},  {10 - 1e-8, false},
                 {-10, false}, {-10 + 1e-6, true}, {3, true}};
    for (const auto& c : cases) {
        auto o = box(20, 20, 10, 10), p = box(20 + c.px, 25, 10, 10);
        Pairs pairs;
        EXPECT_EQ(MrlUtil::overlap(o, p, pairs.callback()), c.overlaps) << c.px;
        EXPECT_EQ(pairs.seen.size(), c.overlaps ? 1u : 0u);
    }
}

TEST_F(MrlQuadTreeTest, NodesSubdivideDownToTheMinimumSize) {
    // (300 + 300) / (2 x 3) = 100: the root and its 150 quarters subdivide, the 75 ones do not.
    MrlQuadTree root(0, 0, 300, 300);
    EXPECT_EQ(MrlQuadTree::_min, 100);
    EXPECT_TRUE(root._canSubdivide);
    auto small = box(10, 10, 5, 5);
    root.add(small, MrlQuadTree::A_LIST);
    ASSERT_TRUE(root._nw);
    ASSERT_TRUE(root._nw->_nw);
    EXPECT_TRUE(root._nw->_canSubdivide);
    EXPECT_FALSE(root._nw->_nw->_canSubdivide);
    EXPECT_FALSE(root._nw->_nw->_nw);
    EXPECT_EQ(root._nw->_nw->_listA.size(), 1u);
    EXPECT_TRUE(root._listA.empty());
    // Quarters are created when an object first reaches them. The small box lies in the top-left
    // quarter, so the other three pointers are still null, and code walking the tree has to expect
    // that.
    EXPECT_FALSE(root._ne);
    EXPECT_EQ(root._nw->_nw->width, 75);

    // Straddling the middle lines: down to every quarter touched.
    auto middle = box(140, 140, 20, 20);
    // The box spans 140 to 160 on both axes and so crosses the middle line at 150 both ways. It is
    // stored once in each of the four quarters, which means one object can be in several nodes.
    root.add(middle, MrlQuadTree::B_LIST);
    for (auto* q : {&root._nw, &root._ne, &root._se, &root._sw})
        ASSERT_TRUE(*q);
    // Inside the bottom-right quarter the box covers 150 to 160, which falls in that quarter's own
    // top-left child, 150 to 225.
    EXPECT_EQ(root._se->_nw->_listB.size(), 1u);
    // Covering the whole area: kept at the root.
    auto all = box(-1, -1, 302, 302);
    // The box reaches from -1 to 301 and encloses the root's 0 to 300, so splitting it further
    // would gain nothing.
    root.add(all, MrlQuadTree::A_LIST);
    EXPECT_EQ(root._listA.size(), 1u);
    // One entry is the small box from before and the other is the enclosing one.
    EXPECT_EQ(root._nw->_nw->_listA.size(), 2u); // copied down to the quarters that exist
    // Outside the area: placed nowhere.
    MrlQuadTree other(0, 0, 300, 300);
    other.add(box(400, 400, 5, 5), MrlQuadTree::A_LIST);
    EXPECT_TRUE(other._listA.empty());
    // An object outside the area must not create quarters either.
    EXPECT_FALSE(other._nw || other._ne || other._se || other._sw);
}

// The box a spans 140 to 160 and crosses the middle line at 150, so it is stored in more than one
// quarter. The box b, at 155 to 160, lies within it, while far touches neither.
TEST_F(MrlQuadTreeTest, WithoutCallbackBothObjectsAreKilled) {
    auto a = box(140, 10, 20, 20), b = box(155, 15, 5, 5), far = box(250, 250, 5, 5);
    auto ga = std::make_shared<MrlGroup>(), gb = std::make_shared<MrlGroup>();
    // Making a group non-solid does not take its members out of the test: a and b are still found
    // below.
    ga->setSolid(false);
    gb->setSolid(false);
    ga->add(a);
    gb->add(b);
    gb->add(far);
    EXPECT_TRUE(MrlUtil::overlap(ga, gb));
    // Without a callback overlap() kills the pair itself, which clears exists and sets dead.
    EXPECT_FALSE(a->exists);
    EXPECT_TRUE(a->dead);
    EXPECT_FALSE(b->exists);
    EXPECT_TRUE(far->exists);
    // Both gone: nothing overlaps any more.
    EXPECT_FALSE(MrlUtil::overlap(a, b));
}

// Both ghost (22 to 26) and gone (24 to 28) lie inside a (20 to 30), so position alone would
// report them. Their solid and exists flags are what keep them out.
TEST_F(MrlQuadTreeTest, CallbackDecidesAndAbsentOrNonSolidObjectsNeverTakePart) {
    auto a = box(20, 20, 10, 10), b = box(25, 25, 10, 10), ghost = box(22, 22, 4, 4),
         gone = box(24, 24, 4, 4);
    ghost->setSolid(false);
    gone->exists = false;
    auto ga = std::make_shared<MrlGroup>(), gb = std::make_shared<MrlGroup>();
    ga->setSolid(false);
    gb->setSolid(false);
    ga->add(a);
    // A null member has to be skipped when the group is walked.
    ga->add(nullptr);
    gb->add(b);
    gb->add(ghost);
    gb->add(gone);
    Pairs pairs;
    pairs.answer = false;
    // The pair is reported once, yet the result is false because the callback turned it down.
    EXPECT_FALSE(MrlUtil::overlap(ga, gb, pairs.callback()));
    ASSERT_EQ(pairs.seen.size(), 1u);
    EXPECT_EQ(pairs.seen[0].first, a.get());
    EXPECT_EQ(pairs.seen[0].second, b.get());
    // With a callback given, overlap() kills nothing by itself, whether the answer is false or, as
    // below, true.
    EXPECT_TRUE(a->exists);
    pairs.answer = true;
    EXPECT_TRUE(MrlUtil::overlap(ga, gb, pairs.callback()));
    EXPECT_TRUE(a->exists);
    EXPECT_FALSE(MrlUtil::overlap(ga, gone));
    EXPECT_FALSE(MrlUtil::overlap(nullptr, ga));
}

// Passing one group twice must give neither a pair of an object with itself nor the same pair
// again in reverse. The box d sits in a nested group, so finding c and d together also shows that
// inner groups are walked.
TEST_F(MrlQuadTreeTest, GroupAgainstItselfTestsEachPairOnce) {
    auto group = std::make_shared<MrlGroup>();
    group->setSolid(false);
    auto a = box(10, 10, 20, 20), b = box(20, 20, 20, 20), c = box(200, 200, 10, 10),
         d = box(205, 205, 10, 10);
    auto e = box(260, 30, 5, 5);
    auto inner = std::make_shared<MrlGroup>();
    inner->setSolid(false);
    inner->add(d);
    group->add(a);
    group->add(b);
    group->add(c);
    group->add(inner);
    group->add(e);
    Pairs pairs;
    EXPECT_TRUE(MrlUtil::overlap(group, group, pairs.callback()));
    std::set<std::pair<MrlObject*, MrlObject*>> got(pairs.seen.begin(), pairs.seen.end());
    // The set built above would hide duplicates, so the plain count is checked as well. The set in
    // turn makes the order of the reports irrelevant, though not the order within a pair.
    EXPECT_EQ(pairs.seen.size(), 2u);
    EXPECT_EQ(got, (std::set<std::pair<MrlObject*, MrlObject*>>{{a.get(), b.get()}, {c.get(), d.get()}}));
}

TEST_F(MrlQuadTreeTest, ObjectsFarApartAreNeverCompared) {
    auto ga = std::make_shared<MrlGroup>(), gb = std::make_shared<MrlGroup>();
    ga->setSolid(false);
    gb->setSolid(false);
    // Only the pair in the top-left corner overlaps; the strip along the top touches nothing.
    ga->add(box(10, 10, 10, 10));
    // It starts at 15 while the first box ends at 20, so the two share 5 pixels on each axis.
    gb->add(box(15, 15, 10, 10));
    ga->add(box(250, 250, 10, 10));
    // The strip runs from x 5 to 295 and passes through quarters on both sides, but it ends at y
    // 5, above the first box's top edge at 10.
    gb->add(box(5, 1, 290, 4));
    int calls = 0;
    EXPECT_TRUE(MrlUtil::overlap(ga, gb, [&](const MrlObjectPtr&, const MrlObjectPtr&) {
        ++calls;
        return true;
    }));
    EXPECT_EQ(calls, 1);
}
