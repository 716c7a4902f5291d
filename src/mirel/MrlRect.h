/*
 * Adds a size to a point; the edges are computed on each call, so they follow any change of
 * position or size: x 10 and width 5 put the right edge at 15.
 */
#pragma once

#include "mirel/MrlPoint.h"

namespace mirel {

class MrlRect : public MrlPoint {
public:
    double width = 0;
    double height = 0;

    MrlRect() = default;
    MrlRect(double px, double py, double w, double h) : MrlPoint(px, py), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    double getLeft() const { return left(); }
    double getTop() const { return top(); }
    double getRight() const { return right(); }
    double getBottom() const { return bottom(); }
};

} // namespace mirel
