#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Bitmap.h"

#include <cstdint>

// Small pictures made in code for the sprite, cache and group tests.
namespace testimages {

// Pixel (x, y) of the gradient picture: distinct, opaque, asymmetric.
inline uint32_t gradient(int x, int y) {
    return 0xFF000000u | (uint32_t(x * 5 & 255) << 16) | (uint32_t(y * 7 & 255) << 8) | 0x40;
}

inline platform::BitmapPtr makeGradient(int w, int h) {
    auto b = platform::Bitmap::create(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->setPixel32(x, y, gradient(x, y));
    return b;
}

// A sheet whose frame n (frames of fw x fh, laid out row by row) is filled
// with colour 0xFF000000 | n, its top-left pixel white.
inline platform::BitmapPtr makeNumbered(int w, int h, int fw, int fh) {
    auto b = platform::Bitmap::create(w, h, true, 0);
    int cols = w / fw;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int n = (y / fh) * cols + x / fw;
            bool corner = x % fw == 0 && y % fh == 0;
            b->setPixel32(x, y, corner ? 0xFFFFFFFF : 0xFF000000u | uint32_t(n));
        }
    return b;
}

inline mirel::MrlImageClass gradientClass(int w = 16, int h = 16) {
    return {"dv.TestGradient", [w, h] { return makeGradient(w, h); }};
}

} // namespace testimages
