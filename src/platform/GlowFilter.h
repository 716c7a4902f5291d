#pragma once

#include "platform/Bitmap.h"

#include <cstdint>

namespace platform {

// An outer glow: the source's alpha, blurred, scaled by the strength and
// coloured, drawn under the source. The blur sizes are the widths in pixels
// of a box blur run `quality` times.
class GlowFilter {
public:
    uint32_t color = 0xFF0000; // 0xRRGGBB
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
    int quality = 1;

    GlowFilter() = default;
    GlowFilter(uint32_t rgb, double opacity, double bx, double by, double gain = 2, int passes = 1)
        : color(rgb), alpha(opacity), blurX(bx), blurY(by), strength(gain), quality(passes) {}

    // How far the glow reaches beyond the source on each side.
    int marginX() const;
    int marginY() const;
    // Writes into target, at (destX, destY), the source's srcRect with its
    // glow, replacing what was there. A target of the source's size clips
    // the glow at its edges.
    void apply(const Bitmap& src, const IntRect& srcRect, Bitmap& target, int destX, int destY) const;
};

} // namespace platform
