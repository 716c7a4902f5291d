#pragma once

#include "platform/ColorTransform.h"
#include "platform/IntRect.h"
#include "platform/Matrix.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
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
//
// Pixels are copied on write: a clone, a copy of a whole bitmap into one of
// its size, and the pictures made by `derive` share one surface until one of
// the sharers writes (any writing call below, `data()`, `writableSurface()`),
// which first takes a copy of its own. Sharing cannot be seen from outside.
// Nor can this: a bitmap all of one colour (new, filled whole, or copied or
// colour-transformed whole from such a one) holds only that colour until its
// pixels are reached one by one (`data()`, `surface()`, a partial write), and
// a picture that can be made again may let go of its pixels while unused.
// A bitmap that had pixels of its own keeps their memory meanwhile, and a
// copy that replaces every pixel never writes that colour (a screen cleared
// each frame and then covered by a tile map).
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
    // A new bitmap with the same pixels (shared until either is written).
    std::shared_ptr<Bitmap> clone() const;

    // What a derived picture is made of, as its key: the callers' operation
    // number and its arguments. Equal keys must make equal pictures.
    struct DeriveKey {
        // The address of something of the caller's own (a static tag), so
        // that two callers' operations never meet.
        const void* op;
        IntRect rect;
        double a = 0, b = 0;
        bool operator==(const DeriveKey&) const = default;
    };
    // A new bitmap holding make(*this). While these pixels stay unchanged,
    // every call with an equal key shares the pixels of the first result
    // instead of making them again.
    std::shared_ptr<Bitmap> derive(const DeriveKey& key,
                                   const std::function<std::shared_ptr<Bitmap>(const Bitmap&)>& make) const;
    // A transparent copy scaled without smoothing, int(width * sx) by
    // int(height * sy); one of a kind per picture and factors (`derive`).
    std::shared_ptr<Bitmap> scaledCopy(double sx, double sy) const;
    // A new transparent bitmap of r's size holding the pixels under r; a
    // part of r outside this bitmap is filled with fillColor.
    std::shared_ptr<Bitmap> copyRect(const IntRect& r, uint32_t fillColor = 0) const;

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
    // Writes the rectangle from un-premultiplied colours given row by row,
    // r.width per row; the part outside the bitmap is skipped.
    void setPixels(const IntRect& r, std::span<const uint32_t> argb);

    // Raw premultiplied pixels, row by row; stride in bytes. The writable
    // form makes the pixels this bitmap's own first.
    uint8_t* data();
    const uint8_t* data() const;
    int stride() const;
    // Call after writing through data() so cairo sees the change.
    void markDirty();
    // The surface, to read from (a pattern source) ...
    cairo_surface_t* surface() const;
    // ... or to draw into, made this bitmap's own first.
    cairo_surface_t* writableSurface();
    // True while another bitmap holds the same pixels.
    bool sharesPixels() const;
    // These pixels can be made again, equal, by `remake` (a picture decoded
    // from bytes that stay for the run): this bitmap keeps them without
    // needing their memory.
    void keepRemakeable(std::function<std::shared_ptr<Bitmap>()> remake);
    // For a store's own bitmap that nothing else holds: lets go of the
    // memory of pixels that can be made again when no bitmap but this one
    // and their keepers holds them. They are made again when next reached.
    // True when it let go.
    bool releaseIdle();

private:
    struct Pixels;
    Bitmap(int width, int height, bool transparent, std::shared_ptr<Pixels> pixels);
    // Before a write: a copy of the pixels when they are shared (or pixels
    // of its own left unwritten, before a write of them all), and the
    // pictures derived from them forgotten.
    void own(bool keepPixels = true);
    // True while the pixels are held by this bitmap alone, with a surface
    // of their own (in use, or kept aside while they are one colour).
    bool ownsPixels() const;
    // Makes every pixel the premultiplied colour, writing no surface, when r
    // is the whole bitmap; false (nothing done) otherwise.
    bool becomeUniform(const IntRect& r, uint32_t premultiplied);
    // The premultiplied colour onto every pixel of d (within the bitmap):
    // replacing them, or composited over them.
    void fillUniform(const IntRect& d, uint32_t premultiplied, bool replace);

    int _width, _height;
    bool _transparent;
    std::shared_ptr<Pixels> _pixels;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

} // namespace platform
