#pragma once

#include <memory>
#include <string>

namespace mirel {

class MrlPoint {
public:
    double x = 0;
    double y = 0;

    MrlPoint() = default;
    MrlPoint(double px, double py) : x(px), y(py) {}
    virtual ~MrlPoint() = default;

    MrlPoint clone() const { return MrlPoint(x, y); }

    // Rounds halves toward positive infinity before comparing (tile positions).
    bool intEquals(const MrlPoint& other) const;
    // "<x,y>", each in its shortest decimal form: <3,4>, <0.5,-2>.
    std::string toString() const;
};

using MrlPointPtr = std::shared_ptr<MrlPoint>;

} // namespace mirel
