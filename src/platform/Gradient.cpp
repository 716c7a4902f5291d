/*
 * Turns a point of shape space, or a position on the ramp, into a packed colour. positionAt
 * carries the point back into the unit box through a cached inverse of box; colorAt then finds the
 * two stops around that position and blends them through lookup tables built on first use. The
 * cache is written from const methods without a lock, so threads sharing one Gradient need locking
 * of their own.
 */
#include "platform/Gradient.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

double toLinear(int c) {
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

int encodeExact(double v) {
    double e = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(e * 255));
}

// Linear light back to 8-bit encoded values through a table: a step of the
// table is under a quarter of an encoded level even where the curve is steepest.
constexpr int kEncodeSteps = 16384;

int toEncoded(double v) {
    static const std::array<uint8_t, kEncodeSteps + 1> table = [] {
        std::array<uint8_t, kEncodeSteps + 1> t{};
        for (int i = 0; i <= kEncodeSteps; ++i)
            t[static_cast<size_t>(i)] =
                static_cast<uint8_t>(encodeExact(static_cast<double>(i) / kEncodeSteps));
        return t;
    }();
    // The clamp also keeps the index within the table, whose extra last entry is for exactly 1.
    v = std::clamp(v, 0.0, 1.0);
    return table[static_cast<size_t>(std::lround(v * kEncodeSteps))];
}

const std::array<double, 256>& linearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<size_t>(i)] = toLinear(i);
        return t;
    }();
    return table;
}

uint32_t pack(const Gradient::Stop& s) {
    int a = static_cast<int>(std::lround(std::clamp(s.alpha, 0.0, 1.0) * 255));
    return (static_cast<uint32_t>(a) << 24) | (s.rgb & 0xFFFFFF);
}

bool sameMatrix(const Matrix& p, const Matrix& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

} // namespace

Matrix Gradient::makeBox(double width, double height, double rotation, double x, double y) {
    Matrix m;
    m.rotate(rotation);
    // Halves, because the unit box is 2 wide: unrotated, width 200 at x 10 puts the centre at 110
    // and the ramp's ends at 10 and 210.
    m.scale(width / 2, height / 2);
    m.translate(x + width / 2, y + height / 2);
    return m;
}

uint32_t Gradient::colorAt(double t) const {
    if (stops.empty()) return 0;
    // From here on t is in the units of Stop::ratio, 0 to 255.
    t = std::clamp(t, 0.0, 1.0) * 255;
    if (t <= stops.front().ratio) return pack(stops.front());
    if (t >= stops.back().ratio) return pack(stops.back());
    size_t i = 1;
    while (i < stops.size() && stops[i].ratio < t)
        ++i;
    if (i >= stops.size()) return pack(stops.back());
    const Stop& p = stops[i - 1];
    const Stop& q = stops[i];
    const double span = q.ratio - p.ratio;
    const double f = span <= 0 ? 1 : (t - p.ratio) / span;
    const auto& lin = linearTable();
    auto channel = [&](int shift) {
        double a = lin[(p.rgb >> shift) & 0xFF], b = lin[(q.rgb >> shift) & 0xFF];
        // Blending decoded values makes midpoints lighter than averaging the bytes would: halfway
        // from black to white gives 188, not 128.
        return static_cast<uint32_t>(toEncoded(a + (b - a) * f));
    };
    double alpha = p.alpha + (q.alpha - p.alpha) * f;
    auto A = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return (A << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

double Gradient::positionAt(double x, double y) const {
    // box is public and may change between calls, so the cached inverse is checked against the
    // matrix it was made from.
    if (!_inverseValid || !sameMatrix(_inverseOf, box)) {
        const double det = box.a * box.d - box.b * box.c;
        Matrix inv;
        if (det != 0) {
            inv.a = box.d / det;
            inv.b = -box.b / det;
            inv.c = -box.c / det;
            inv.d = box.a / det;
            inv.tx = -(inv.a * box.tx + inv.c * box.ty);
            inv.ty = -(inv.b * box.tx + inv.d * box.ty);
        } else {
            // A box without area has no inverse. Every point then maps to the origin, which is 0.5
            // on a linear ramp and 0 on a radial one.
            inv.a = inv.d = 0;
        }
        _inverse = inv;
        _inverseOf = box;
        _inverseValid = true;
    }
    double u, v;
    _inverse.transformPoint(x, y, u, v);
    if (type == Type::LINEAR) return (u + 1) / 2;
    return std::sqrt(u * u + v * v);
}

uint32_t Gradient::colorAtPoint(double x, double y) const {
    return colorAt(positionAt(x, y));
}

} // namespace platform
