#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace art {

// Straight (not premultiplied) 0xAARRGGBB pixels, row by row.
struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> px;

    Image() = default;
    Image(int width, int height, uint32_t fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}

    uint32_t at(int x, int y) const {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : px[size_t(y) * w + x];
    }
    void set(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c;
    }
    bool empty() const;
    // Draws src over this image at (dx, dy): opaque pixels replace, partly
    // transparent ones blend.
    void over(const Image& src, int dx, int dy);
    Image scaled(int factor) const;
    Image flippedX() const;
    Image crop(int x, int y, int cw, int ch) const;
};

// Bridges to cairo: the surface is premultiplied ARGB32.
cairo_surface_t* toSurface(const Image& img);
Image fromSurface(cairo_surface_t* s);
bool writePng(const Image& img, const std::string& path);
Image readPng(const std::string& path);

uint32_t blendOver(uint32_t dst, uint32_t src);

// The 4 x 4 ordered-dither threshold of a pixel, in (0, 1).
double bayer(int x, int y);

} // namespace art
