/*
 * Answers whether two objects overlap by building a fresh quad tree over the stored world
 * rectangle and letting the tree run the test. The rectangle persists between calls and has to be
 * set before the first query, which otherwise reports false.
 */
#include "mirel/MrlQuadTree.h"
#include "mirel/MrlUtil.h"

namespace mirel {

std::optional<MrlRect> MrlUtil::quadTreeBounds;
int MrlUtil::quadTreeDivisions = 3;
std::shared_ptr<MrlQuadTree> MrlUtil::quadTree;

void MrlUtil::setWorldBounds(double x, double y, double width, double height, int divisions) {
    if (!quadTreeBounds) quadTreeBounds = MrlRect();
    quadTreeBounds->x = x;
    quadTreeBounds->y = y;
    // A size of zero or less keeps the stored one: after 0, 0, 320, 240, a call with 16, 16, 0, 0
    // moves the rectangle but leaves it 320 by 240.
    if (width > 0) quadTreeBounds->width = width;
    if (height > 0) quadTreeBounds->height = height;
    if (divisions > 0) quadTreeDivisions = divisions;
}

bool MrlUtil::overlap(const std::shared_ptr<MrlObject>& a, const std::shared_ptr<MrlObject>& b,
                      const OverlapCallback& callback) {
    if (!a || !b || !a->exists || !b->exists) return false;
    // Without a world rectangle there is nothing to build the tree over.
    if (!quadTreeBounds) return false;
    // Clears the tree's shared operation state on each return below, after the result is worked
    // out, and also when the callback throws.
    struct Operation {
        ~Operation() { MrlQuadTree::clearOperation(); }
    } operation;
    const MrlRect& r = *quadTreeBounds;
    quadTree = std::make_shared<MrlQuadTree>(r.x, r.y, r.width, r.height);
    quadTree->add(a, MrlQuadTree::A_LIST);
    // An object tested against itself goes into the A list alone.
    if (a == b) return quadTree->overlap(false, callback);
    quadTree->add(b, MrlQuadTree::B_LIST);
    return quadTree->overlap(true, callback);
}

void MrlUtil::resetQuadTreeStatics() {
    quadTreeBounds.reset();
    quadTreeDivisions = 3;
    quadTree.reset();
    MrlQuadTree::clearOperation();
}

} // namespace mirel
