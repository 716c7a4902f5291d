#include "mirel/MrlPoint.h"

#include "mirel/MrlUtil.h"

#include <cmath>

namespace mirel {

bool MrlPoint::intEquals(const MrlPoint& other) const {
    auto r = [](double v) { return std::floor(v + 0.5); };
    return r(x) == r(other.x) && r(y) == r(other.y);
}

std::string MrlPoint::toString() const {
    return "<" + MrlUtil::numberToString(x) + "," + MrlUtil::numberToString(y) + ">";
}

} // namespace mirel
