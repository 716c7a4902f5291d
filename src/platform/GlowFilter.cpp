/*
 * Draws a region of a bitmap over a blurred, coloured copy of its own alpha. apply pads the region
 * by the margins, blurs the alpha as floats in repeated box passes, colours the result and copies
 * the part that fits into the target. The margins have to cover the whole reach of the blur,
 * because boxPass takes everything outside the plane as zero.
 */
#include "platform/GlowFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// One horizontal or vertical box pass over an alpha plane, edges as zero.
void boxPass(std::vector<float>& plane, int w, int h, int radius, bool horizontal) {
    if (radius <= 0) return;
    std::vector<float> out(plane.size(), 0);
    const int len = horizontal ? w : h, lines = horizontal ? h : w;
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return horizontal ? plane[static_cast<size_t>(l) * w + i] : plane[static_cast<size_t>(i) * w + l];
        };
        auto outAt = [&](int i) -> float& {
            return horizontal ? out[static_cast<size_t>(l) * w + i] : out[static_cast<size_t>(i) * w + l];
        };
        float sum = 0;
        for (int i = 0; i <= radius && i < len; ++i)
            sum += at(i);
        for (int i = 0; i < len; ++i) {
            outAt(i) = sum * scale;
            int add = i + radius + 1, drop = i - radius;
            if (add < len) sum += at(add);
            if (drop >= 0) sum -= at(drop);
        }
    }
    plane.swap(out);
}

} // namespace

// Rounds half the blur up where apply rounds its radius down, so the padding is never too small:
// blurX 5 at quality 2 gives 6 pixels for a reach of 4.
int GlowFilter::marginX() const {
    return static_cast<int>(std::ceil(blurX / 2)) * std::max(1, quality);
}

int GlowFilter::marginY() const {
    return static_cast<int>(std::ceil(blurY / 2)) * std::max(1, quality);
}

void GlowFilter::apply(const Bitmap& src, const IntRect& srcRect, Bitmap& target, int destX,
                       int destY) const {
    IntRect r = srcRect.intersect(src.rect());
    if (r.empty()) return;
    const int mx = marginX(), my = marginY();
    const int w = r.width + 2 * mx, h = r.height + 2 * my;
    std::vector<float> plane(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            plane[static_cast<size_t>(y + my) * w + x + mx] =
                (src.getPixel32(r.x + x, r.y + y) >> 24) / 255.0f;
    const int rx = static_cast<int>(std::floor(blurX / 2)), ry = static_cast<int>(std::floor(blurY / 2));
    for (int q = 0; q < std::max(1, quality); ++q) {
        boxPass(plane, w, h, rx, true);
        boxPass(plane, w, h, ry, false);
    }
    auto glow = Bitmap::create(w, h, true, 0);
    std::vector<uint32_t> pixels(plane.size());
    for (size_t i = 0; i < plane.size(); ++i) {
        // Strength is clamped before alpha is applied, so a strong glow saturates at the opacity
        // asked for, not above it.
        double a = std::clamp(plane[i] * strength, 0.0, 1.0) * alpha;
        auto A = static_cast<uint32_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
        pixels[i] = A ? (A << 24) | (color & 0xFFFFFF) : 0;
    }
    glow->setPixels(glow->rect(), pixels);
    glow->copyPixels(src, r, mx, my, true);
    // The glow's own margins are cut to the target's size around destX/destY.
    IntRect from{mx, my, r.width, r.height};
    // In target coordinates, whereas from is in the glow's: with destX 0 and a margin of 3,
    // wanted.x is -3 and copying starts at glow column 3.
    IntRect wanted{destX - mx, destY - my, w, h};
    IntRect fit = wanted.intersect(target.rect());
    if (fit.empty()) return;
    from = {fit.x - wanted.x, fit.y - wanted.y, fit.width, fit.height};
    target.copyPixels(*glow, from, fit.x, fit.y);
}

} // namespace platform
