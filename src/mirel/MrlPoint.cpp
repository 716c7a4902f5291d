#include "mirel/MrlPoint.h"

#include "mirel/MrlUtil.h"

#include <cmath>

namespace mirel {

bool MrlPoint::intEquals(const MrlPoint& other) const {
    auto r = [](double v) { return std::floor(v + 0.5); };
    return r(x) == r(other.x) && r(y) == r(other.y);
}

std::string MrlPoint::toString() const {
    // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict for a literal + string.
    std::string s = "<";
    s += MrlUtil::numberToString(x);
    s += ',';
    s += MrlUtil::numberToString(y);
    s += '>';
    return s;
}

} // namespace mirel
