#pragma once

#include <memory>

namespace mirel {

class MrlPoint {
public:
    double x = 0;
    double y = 0;

    MrlPoint() = default;
    MrlPoint(double x, double y) : x(x), y(y) {}
    virtual ~MrlPoint() = default;

    // Rounds halves toward positive infinity before comparing (tile positions).
    bool intEquals(const MrlPoint& other) const;
};

using MrlPointPtr = std::shared_ptr<MrlPoint>;

} // namespace mirel
