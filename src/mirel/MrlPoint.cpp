#include "mirel/MrlPoint.h"

#include <cmath>

namespace mirel {

bool MrlPoint::intEquals(const MrlPoint& other) const {
    auto r = [](double v) { return std::floor(v + 0.5); };
    return r(x) == r(other.x) && r(y) == r(other.y);
}

} // namespace mirel
