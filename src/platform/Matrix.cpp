/*
 * Composes 2D affine transforms in place, each new step acting after those already held.
 * Translating by 10 and then scaling by 2 therefore moves the origin to 20, not 10.
 */
#include "platform/Matrix.h"

#include <cmath>

namespace platform {

void Matrix::translate(double dx, double dy) {
    tx += dx;
    ty += dy;
}

void Matrix::scale(double sx, double sy) {
    a *= sx;
    c *= sx;
    tx *= sx;
    b *= sy;
    d *= sy;
    ty *= sy;
}

void Matrix::rotate(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    // Quarter turns come out exact, so they keep the axis-aligned draw paths.
    auto snap = [](double v) {
        // cos of a quarter turn comes out near 6e-17, which becomes 0 here.
        if (std::fabs(v) < 1e-15) return 0.0;
        if (std::fabs(v - 1) < 1e-15) return 1.0;
        if (std::fabs(v + 1) < 1e-15) return -1.0;
        return v;
    };
    cs = snap(cs);
    sn = snap(sn);
    Matrix r{cs, sn, -sn, cs, 0, 0};
    concat(r);
}

void Matrix::concat(const Matrix& m) {
    // Built apart because each product still needs the old fields, even when m is this matrix.
    Matrix r;
    r.a = a * m.a + b * m.c;
    r.b = a * m.b + b * m.d;
    r.c = c * m.a + d * m.c;
    r.d = c * m.b + d * m.d;
    r.tx = tx * m.a + ty * m.c + m.tx;
    r.ty = tx * m.b + ty * m.d + m.ty;
    *this = r;
}

void Matrix::transformPoint(double x, double y, double& outX, double& outY) const {
    outX = a * x + c * y + tx;
    outY = b * x + d * y + ty;
}

} // namespace platform
