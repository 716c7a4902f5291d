#pragma once

#include "platform/ColorTransform.h"
#include "platform/IntRect.h"
#include "platform/Matrix.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// Rendering quality for scaled, rotated and vector drawing. LOW draws nearest
// neighbour unless a draw asks for smoothing; MEDIUM and HIGH smooth vector
// edges. The value is process-wide, as on the display runtime we mirror.
enum class Quality { LOW, MEDIUM, HIGH };
Quality renderQuality();
void setRenderQuality(Quality q);

// An off-screen bitmap: premultiplied ARGB32 pixels on a cairo image surface.
// Colours passed in and out are un-premultiplied 0xAARRGGBB. An opaque
// bitmap ignores the alpha byte of everything written into it (alpha stays
// 0xFF). All operations clip to both bitmaps; rectangles are in pixels.
class Bitmap {
public:
    // A size that is not positive, or too large for cairo, gives an empty
    // (0 x 0) bitmap.
    Bitmap(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    static std::shared_ptr<Bitmap> create(int width, int height, bool transparent = true,
                                          uint32_t fillColor = 0xFFFFFFFF);
    // PNG from memory or a file; null when the data is not a PNG.
    static std::shared_ptr<Bitmap> loadPng(const uint8_t* data, size_t size);
    static std::shared_ptr<Bitmap> loadPngFile(const std::string& path);
    bool savePng(const std::string& path) const;

    int width() const { return _width; }
    int height() const { return _height; }
    bool transparent() const { return _transparent; }
    IntRect rect() const { return {0, 0, _width, _height}; }
    std::shared_ptr<Bitmap> clone() const;

    // Fills the rectangle with the colour, replacing what was there.
    void fillRect(const IntRect& r, uint32_t argb);
    void fill(uint32_t argb) { fillRect(rect(), argb); }

    // Copies src's srcRect to destX/destY. Without mergeAlpha the pixels are
    // replaced (alpha included); with it they are composited over.
    void copyPixels(const Bitmap& src, const IntRect& srcRect, int destX, int destY, bool mergeAlpha = false);

    // Applies the transform to every pixel of the rectangle.
    void colorTransform(const IntRect& r, const ColorTransform& ct);

    // Composites src over this bitmap through the matrix, optionally with a
    // colour transform and a clip rectangle, smoothed (bilinear) or nearest.
    void draw(const Bitmap& src, const Matrix& m, const ColorTransform* ct = nullptr,
              const IntRect* clip = nullptr, bool smoothing = false);

    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);

    // Raw premultiplied pixels, row by row; stride in bytes.
    uint8_t* data();
    const uint8_t* data() const;
    int stride() const;
    // Call after writing through data() so cairo sees the change.
    void markDirty();
    cairo_surface_t* surface() const { return _surface; }

private:
    int _width, _height;
    bool _transparent;
    cairo_surface_t* _surface;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

} // namespace platform
