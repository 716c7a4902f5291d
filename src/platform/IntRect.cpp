/*
 * Intersects pixel rectangles whose right and bottom edges are exclusive.
 */
#include "platform/IntRect.h"

#include <algorithm>

namespace platform {

IntRect IntRect::intersect(const IntRect& o) const {
    if (empty() || o.empty()) return {};
    int l = std::max(x, o.x), t = std::max(y, o.y);
    int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that only touch, such as x 0 to 10 and 10 to 20, have r == l and give the
    // all-zero rectangle.
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

} // namespace platform
