#pragma once

#include "platform/IntRect.h"

#include <cstdint>

namespace platform {

// 32-bit pixels in rows; the stride is in pixels.
template <class Pixel> struct Rows {
    Pixel* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
};
using PixelRows = Rows<uint32_t>;
using ConstPixelRows = Rows<const uint32_t>;

// Copies the whole source into the rectangle `to` of the target, scaled by
// nearest neighbour: each target pixel takes the source pixel under its
// centre. The part of `to` outside the target is left out. A whole-number
// scale on both axes copies each source row out once and repeats it.
void blitNearest(const ConstPixelRows& source, const PixelRows& target, const IntRect& to);

// Sets every pixel of the target outside `keep` to the value.
void fillOutside(const PixelRows& target, const IntRect& keep, uint32_t value);

} // namespace platform
