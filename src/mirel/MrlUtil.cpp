/*
 * Gathers helpers for rounding, geometry, motion, colour and text around one piece of shared
 * state, the random seed. While the seed is NaN, draws come from the platform generator; once it
 * holds a number, seeded draws go through seededRandom, which moves the seed on. resetStatics
 * returns the seed to NaN and also runs the resets of the map and overlap helpers.
 */
#include "mirel/MrlUtil.h"

#include "mirel/MrlGraphics.h"
#include "platform/Bitmap.h"
#include "platform/Random.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace mirel {

double MrlUtil::roundingError = 0.0000001;
double MrlUtil::_seed = std::numeric_limits<double>::quiet_NaN();

int MrlUtil::floor(double v) {
    if (v > 0) return static_cast<int>(std::floor(v));
    double f = std::floor(v);
    if (f == v) return static_cast<int>(v);
    return static_cast<int>(f) - 1;
}

int MrlUtil::ceil(double v) {
    if (v > 0) return static_cast<int>(std::ceil(v));
    return static_cast<int>(std::floor(v));
}

// Each draw is computed from the seed and then added to it, so the sequence depends on the
// starting seed alone. The value must be taken before the seed moves on.
double MrlUtil::seededRandom() {
    double r = randomize(_seed);
    _seed = mutate(_seed, r);
    return r;
}

void MrlUtil::discardRandom(uint64_t n) {
    if (!std::isnan(_seed)) {
        // A seeded step needs the result of the one before, so the draws are played through one by
        // one.
        for (uint64_t i = 0; i < n; ++i)
            seededRandom();
        return;
    }
    platform::Random::discard(n);
}

double MrlUtil::randomize(double seed) {
    auto s = static_cast<int64_t>(std::floor(seed * 2147483647.0));
    // Wrapped to a signed 32-bit integer, as the generator's constants assume.
    auto p =
        static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(69621) * static_cast<uint64_t>(s)));
    return static_cast<double>(p % 2147483647) / 2147483647.0;
}

// Brings a sum above 1 back to its fractional part: 0.7 and 0.6 give 1.3, kept as 0.3. A sum of
// exactly 1 stays.
double MrlUtil::mutate(double seed, double step) {
    seed += step;
    if (seed > 1) seed -= std::floor(seed);
    return seed;
}

double MrlUtil::distance(const MrlPoint& a, const MrlPoint& b) {
    double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

double MrlUtil::angleBetween(const MrlPoint& a, const MrlPoint& b) {
    return std::atan2(a.y, a.x) - std::atan2(b.y, b.x);
}

MrlPoint& MrlUtil::rotatePoint(double x, double y, double pivotX, double pivotY, double angle,
                               MrlPoint& out) {
    // For (1, 0) about (0, 0) by 90, t is minus a quarter turn and the result is (0, 1), below the
    // pivot on screen. dy is flipped to work with y upwards, and the result is flipped back.
    double t = -angle / 180.0 * M_PI;
    double dx = x - pivotX, dy = pivotY - y;
    out.x = pivotX + std::cos(t) * dx - std::sin(t) * dy;
    out.y = pivotY - (std::sin(t) * dx + std::cos(t) * dy);
    return out;
}

MrlPoint MrlUtil::rotatePoint(double x, double y, double pivotX, double pivotY, double angle) {
    MrlPoint out;
    rotatePoint(x, y, pivotX, pivotY, angle, out);
    return out;
}

double MrlUtil::computeVelocity(double v, double a, double d, double max) {
    double e = MrlGraphics::elapsed;
    // Acceleration rules out drag for the frame. Drag stops at zero instead of crossing it: a
    // speed of 3 with a drag step of 5 fails both tests and becomes 0.
    if (a != 0) {
        v += a * e;
    } else if (d != 0) {
        double dd = d * e;
        if (v - dd > 0)
            v -= dd;
        else if (v + dd < 0)
            v += dd;
        else
            v = 0;
    }
    if (v != 0 && max != 10000) {
        if (v > max)
            v = max;
        else if (v < -max)
            v = -max;
    }
    return v;
}

std::array<int, 3> MrlUtil::colorRGB(int c) {
    return {(c >> 16) & 255, (c >> 8) & 255, c & 255};
}

// Channels are rounded but not limited, so each must round to 0..255 or its bits run into the
// others.
int MrlUtil::colorInt(double r, double g, double b) {
    return (static_cast<int>(roundHalfUp(r)) << 16) | (static_cast<int>(roundHalfUp(g)) << 8) |
           static_cast<int>(roundHalfUp(b));
}

std::optional<platform::ColorTransform> MrlUtil::tintTransform(uint32_t rgb, double alpha) {
    if ((rgb & 0xFFFFFF) == 0xFFFFFF && alpha == 1) return std::nullopt;
    platform::ColorTransform ct;
    ct.redMultiplier = ((rgb >> 16) & 0xFF) / 255.0;
    ct.greenMultiplier = ((rgb >> 8) & 0xFF) / 255.0;
    ct.blueMultiplier = (rgb & 0xFF) / 255.0;
    ct.alphaMultiplier = alpha;
    return ct;
}

// The sums are 64-bit so that large pictures fit, and the division drops the fraction: 10 and 15
// average to 12. The result carries no alpha, and 0 stands both for black and for a picture with
// no counted pixel.
int MrlUtil::averageColour(const platform::Bitmap& bitmap, bool opaqueOnly) {
    uint64_t r = 0, g = 0, b = 0, n = 0;
    for (int x = 0; x < bitmap.width(); ++x) {
        for (int y = 0; y < bitmap.height(); ++y) {
            uint32_t p = bitmap.getPixel32(x, y);
            if (opaqueOnly && (p >> 24) != 255) continue;
            r += (p >> 16) & 255;
            g += (p >> 8) & 255;
            b += p & 255;
            ++n;
        }
    }
    if (n == 0) return 0;
    return static_cast<int>(((r / n) << 16) | ((g / n) << 8) | (b / n));
}

std::string MrlUtil::numberToString(double v) {
    // Catches negative zero too, which to_chars would write as -0.
    if (v == 0) return "0";
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string MrlUtil::enumToString(const MrlEnum* value, bool withTypeName) {
    if (!value) throw std::runtime_error("cant parse null enum");
    std::string text = withTypeName ? value->enumTypeName() : std::string();
    text += value->enumName();
    for (const auto& p : value->enumParams()) {
        if (auto i = std::get_if<int>(&p))
            text += std::to_string(*i);
        else if (auto d = std::get_if<double>(&p))
            text += numberToString(*d);
        else
            text += std::get<std::string>(p);
    }
    return text;
}

std::vector<std::string> MrlUtil::enumToStringArray(const std::vector<const MrlEnum*>* values,
                                                    bool withTypeName) {
    if (!values) throw std::runtime_error("cant parse null enum");
    std::vector<std::string> out;
    out.reserve(values->size());
    for (auto* v : *values)
        out.push_back(enumToString(v, withTypeName));
    return out;
}

std::string MrlUtil::capitalizeFirstCharacter(const std::string& text) {
    if (text.empty()) return text;
    std::string out = text;
    // toupper is undefined for most negative values, which a plain char can hold, hence the
    // unsigned cast.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

void MrlUtil::resetStatics() {
    _seed = std::numeric_limits<double>::quiet_NaN();
    resetMapStatics();
    resetQuadTreeStatics();
}

} // namespace mirel
