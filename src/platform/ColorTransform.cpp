#include "platform/ColorTransform.h"

#include <cmath>

namespace platform {

namespace {

unsigned channel(unsigned v, double mult, double offset) {
    double r = v * mult + offset;
    // The epsilon keeps products such as 100 * 0.29 from truncating one
    // step low through binary rounding.
    r = r >= 0 ? std::trunc(r + 1e-9) : std::trunc(r);
    if (r <= 0) return 0;
    if (r >= 255) return 255;
    return static_cast<unsigned>(r);
}

} // namespace

unsigned ColorTransform::apply(unsigned argb) const {
    unsigned a = channel((argb >> 24) & 0xFF, alphaMultiplier, alphaOffset);
    unsigned r = channel((argb >> 16) & 0xFF, redMultiplier, redOffset);
    unsigned g = channel((argb >> 8) & 0xFF, greenMultiplier, greenOffset);
    unsigned b = channel(argb & 0xFF, blueMultiplier, blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace platform
