/*
 * Holds the pixel operations behind the art: compositing, integer scaling, mirroring, cropping,
 * dithering and PNG files. Image keeps straight alpha while cairo needs it premultiplied, so
 * toSurface and fromSurface convert at that border, and the PNG functions go through them. The
 * operations that return an Image leave their input untouched; over() changes the image it is
 * called on.
 */
#include "Image.h"

#include <cairo.h>

namespace art {

// Only alpha counts, so coloured but fully transparent pixels are empty, as is an image without
// pixels.
bool Image::empty() const {
    for (uint32_t p : px)
        if (p >> 24) return false;
    return true;
}

// Each 4 x 4 block holds 16 different thresholds from 0.03125 to 0.96875, so comparing a level of
// 0.25 with them passes exactly 4 pixels of 16. The mask repeats the pattern across the picture.
double bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

uint32_t blendOver(uint32_t dst, uint32_t src) {
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    // Besides saving work, this keeps oa above 0 for the division below.
    if (sa == 0) return dst;
    uint32_t da = dst >> 24;
    // Straight-alpha "over": out = src + dst * (1 - srcAlpha).
    double a = sa / 255.0, b = da / 255.0 * (1 - a), oa = a + b;
    auto ch = [&](int shift) {
        double s = (src >> shift) & 255, d = (dst >> shift) & 255;
        return uint32_t((s * a + d * b) / oa + 0.5) << shift;
    };
    // Half-transparent white, 0x80FFFFFF, over opaque black gives 0xFF808080.
    return (uint32_t(oa * 255 + 0.5) << 24) | ch(16) | ch(8) | ch(0);
}

void Image::over(const Image& src, int dx, int dy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            uint32_t s = src.px[size_t(y) * src.w + x];
            if (!(s >> 24)) continue;
            int tx = x + dx, ty = y + dy;
            // Parts that fall outside this image are clipped, so negative offsets are allowed.
            if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
            uint32_t& d = px[size_t(ty) * w + tx];
            d = blendOver(d, s);
        }
}

Image Image::scaled(int f) const {
    Image out(w * f, h * f);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            out.px[size_t(y) * out.w + x] = px[size_t(y / f) * w + x / f];
    return out;
}

Image Image::flippedX() const {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.px[size_t(y) * w + x] = px[size_t(y) * w + (w - 1 - x)];
    return out;
}

// Reads through at(), so the result has the size asked for and anything beyond the source is
// transparent.
Image Image::crop(int cx, int cy, int cw, int ch) const {
    Image out(cw, ch);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            out.px[size_t(y) * cw + x] = at(cx + x, cy + y);
    return out;
}

// The caller must destroy the returned surface. Rows are addressed by cairo's stride, and the
// flush and mark_dirty calls have to enclose the direct writes so that cairo doesn't work with
// stale pixels.
cairo_surface_t* toSurface(const Image& img) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.w, img.h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < img.w; ++x) {
            uint32_t p = img.px[size_t(y) * img.w + x];
            uint32_t a = p >> 24;
            auto pm = [&](int shift) { return ((((p >> shift) & 255) * a + 127) / 255) << shift; };
            row[x] = (a << 24) | pm(16) | pm(8) | pm(0);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

Image fromSurface(cairo_surface_t* s) {
    cairo_surface_flush(s);
    Image img(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < img.w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            uint32_t out = 0;
            if (a) {
                auto un = [&](int shift) {
                    // Undoes the premultiplication with rounding. Opaque pixels survive the round
                    // trip exactly, but partly transparent ones can shift: 200 at alpha 128 is
                    // stored as 100 and comes back as 199. The clamp keeps a value above 255 from
                    // spilling into the next channel.
                    uint32_t v = (((p >> shift) & 255) * 255 + a / 2) / a;
                    return (v > 255 ? 255u : v) << shift;
                };
                out = (a << 24) | un(16) | un(8) | un(0);
            }
            img.px[size_t(y) * img.w + x] = out;
        }
    }
    return img;
}

bool writePng(const Image& img, const std::string& path) {
    cairo_surface_t* s = toSurface(img);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// On failure cairo returns a surface in an error state, not null, so it is still destroyed; the
// caller gets a 0 x 0 image.
Image readPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    Image img;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) img = fromSurface(s);
    cairo_surface_destroy(s);
    return img;
}

} // namespace art
