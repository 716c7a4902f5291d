#pragma once

namespace platform {

// A pixel rectangle. Empty when width or height is not positive.
struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    IntRect intersect(const IntRect& o) const;
    bool operator==(const IntRect&) const = default;
};

} // namespace platform
