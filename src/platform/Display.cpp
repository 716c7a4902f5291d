/*
 * Keeps a tree of nodes and draws it into one reused stage bitmap. Containers own their children
 * through shared pointers, while each child holds a plain pointer back, so code that changes a
 * child list must update both sides. A frame first asks whether the tree hides the background,
 * then paints depth first, passing each node's combined matrix down; later children land on top.
 */
#include "platform/Display.h"

#include "platform/ScratchList.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Scaling comes before the move, so x and y are not multiplied by the node's own scale: with
// scaleX 2 and x 10, local 3 lands at 16 in the parent.
Matrix localMatrix(const DisplayObject& o, const Matrix& parent) {
    Matrix m;
    m.scale(o.scaleX, o.scaleY);
    m.translate(o.x, o.y);
    m.concat(parent);
    return m;
}

} // namespace

// Children may outlive the container through other owners, so their back pointers must not dangle.
DisplayContainer::~DisplayContainer() {
    for (auto& c : _children)
        c->_parent = nullptr;
}

void DisplayContainer::addChild(std::shared_ptr<DisplayObject> child) {
    if (!child) return;
    // Re-adding an own child moves it to the end: among three children the index is 2, the list's
    // length once addChildAt has taken it out.
    addChildAt(child, child->_parent == this ? _children.size() - 1 : _children.size());
}

void DisplayContainer::addChildAt(std::shared_ptr<DisplayObject> child, size_t index) {
    if (!child) return;
    // A container placed inside itself or inside one of its own descendants
    // would own itself and draw itself without end.
    for (const DisplayObject* above = this; above; above = above->_parent)
        if (above == child.get()) return;
    // Runs before the clamp, so index counts positions in the list without the child.
    if (child->_parent) child->_parent->removeChild(child);
    index = std::min(index, _children.size());
    child->_parent = this;
    _children.insert(_children.begin() + std::ptrdiff_t(index), std::move(child));
}

void DisplayContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    (*it)->_parent = nullptr;
    _children.erase(it);
}

bool DisplayContainer::contains(const DisplayObject* child) const {
    return std::any_of(_children.begin(), _children.end(),
                       [child](const auto& c) { return c.get() == child; });
}

void DisplayContainer::paint(Bitmap& target, const Matrix& parentMatrix) {
    if (!visible) return;
    Matrix m = localMatrix(*this, parentMatrix);
    // A child may change the list while drawing; draw the list as it was.
    thread_local ScratchList<std::shared_ptr<DisplayObject>> scratch;
    auto lease = scratch.take();
    auto& kids = lease.items();
    kids.assign(_children.begin(), _children.end());
    for (auto& c : kids)
        c->paint(target, m);
}

bool DisplayContainer::coversOpaque(const Matrix& parentMatrix, const IntRect& area) const {
    if (!visible) return false;
    // A visible child that draws nothing answers false, which only costs a background fill.
    for (const auto& c : _children) {
        if (!c->visible) continue;
        // The first child that draws decides.
        return c->coversOpaque(localMatrix(*this, parentMatrix), area);
    }
    return false;
}

void BitmapDisplay::paint(Bitmap& target, const Matrix& parentMatrix) {
    if (!visible || !bitmap) return;
    target.draw(*bitmap, localMatrix(*this, parentMatrix), nullptr, nullptr, smoothing);
}

bool BitmapDisplay::coversOpaque(const Matrix& parentMatrix, const IntRect& area) const {
    if (!visible || !bitmap || bitmap->transparent()) return false;
    // Only a whole-pixel placement at a positive whole scale is sure to
    // reach every pixel of what it covers.
    const Matrix m = localMatrix(*this, parentMatrix);
    auto whole = [](double v) { return v == std::floor(v) && std::fabs(v) < (1 << 24); };
    if (m.b != 0 || m.c != 0 || m.a < 1 || m.d < 1 || !whole(m.a) || !whole(m.d) || !whole(m.tx) ||
        !whole(m.ty))
        return false;
    // A 240 x 160 bitmap at scale 2 covers a 480 x 320 area from 0,0, but not from 1,0.
    const IntRect drawn{int(m.tx), int(m.ty), bitmap->width() * int(m.a), bitmap->height() * int(m.d)};
    return drawn.intersect(area) == area;
}

Bitmap& Stage::renderFrame() {
    if (!_frame) _frame = Bitmap::create(_width, _height, false, color);
    if (!DisplayContainer::coversOpaque(Matrix{}, _frame->rect())) _frame->fill(color | 0xFF000000u);
    DisplayContainer::paint(*_frame, Matrix{});
    return *_frame;
}

} // namespace platform
