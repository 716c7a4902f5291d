#pragma once

#include "generators/bsp/Point.h"

namespace dv {

// A rectangle of floor: columns x0 <= x < x1, rows y0 <= y < y1.
struct Room {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int getWidth() const { return x1 - x0; }
    int getHeight() const { return y1 - y0; }
    // x0 + width / 2 and y0 + height / 2, halves rounded up: a 3-wide room
    // starting at column 4 has its centre at column 6. (n + 1) >> 1 is the
    // floor of n / 2 + 1/2 for every n, negative ones too.
    Point getCenter() const { return {x0 + halfUp(getWidth()), y0 + halfUp(getHeight())}; }

    bool operator==(const Room&) const = default;

private:
    static int halfUp(int n) { return static_cast<int>((static_cast<long long>(n) + 1) >> 1); }
};

} // namespace dv
