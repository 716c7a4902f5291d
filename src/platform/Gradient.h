#pragma once

#include "platform/Matrix.h"

#include <cstdint>
#include <vector>

namespace platform {

// A linear or radial colour ramp for shape fills. The ramp lives in a unit
// box (-1..1 on both axes) that `box` maps into shape space: a linear ramp
// runs along the box's x axis from -1 (first stop) to 1 (last stop), a
// radial ramp from the centre (first stop) out to radius 1 (last stop).
// Beyond the ends the end colours continue (pad spread). Colours are blended
// in linear light, alpha linearly.
class Gradient {
public:
    enum class Type { LINEAR, RADIAL };

    struct Stop {
        uint32_t rgb = 0; // 0xRRGGBB
        double alpha = 1; // 0..1
        int ratio = 0;    // 0..255 along the ramp
    };

    Type type = Type::LINEAR;
    // In ratio order; an empty ramp is fully transparent.
    std::vector<Stop> stops;
    Matrix box;

    // A box of width x height at (x, y) turned by the rotation (radians,
    // 0 left to right, pi/2 top to bottom) about its centre.
    static Matrix makeBox(double width, double height, double rotation = 0, double x = 0, double y = 0);

    // The un-premultiplied 0xAARRGGBB colour at ramp position t (0..1,
    // clamped).
    uint32_t colorAt(double t) const;
    // The colour at a point of shape space.
    uint32_t colorAtPoint(double x, double y) const;
    // Ramp position of a point of shape space (unclamped for linear ramps).
    double positionAt(double x, double y) const;

private:
    mutable Matrix _inverse;
    mutable Matrix _inverseOf;
    mutable bool _inverseValid = false;
};

} // namespace platform
