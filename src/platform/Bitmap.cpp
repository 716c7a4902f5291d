#include "platform/Bitmap.h"

#include <algorithm>
#include <atomic>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace platform {

namespace {

std::atomic<Quality> g_quality{Quality::HIGH};

// Exact x / 255 rounded to nearest for x in 0..65535.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    uint32_t r = div255(((argb >> 16) & 0xFF) * a);
    uint32_t g = div255(((argb >> 8) & 0xFF) * a);
    uint32_t b = div255((argb & 0xFF) * a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

// Premultiplied source over premultiplied destination.
inline uint32_t over(uint32_t s, uint32_t d) {
    uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0) return d;
    uint32_t inv = 255 - sa;
    uint32_t rb = (d & 0x00FF00FF) * inv + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t ag = ((d >> 8) & 0x00FF00FF) * inv + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return s + (rb | ag);
}

// Composites a row of premultiplied source pixels over the destination row.
// Sprite rows are runs of transparent and of opaque pixels with a few partial
// ones between: runs are skipped or copied and only the rest blended.
// The loops exit early, so the vectoriser leaves them alone; a vectorised
// blend of every pixel (what -O3 made of the plain loop) is slower on such rows.
void overRow(uint32_t* d, const uint32_t* s, int n) {
    int x = 0;
    while (x < n) {
        const uint32_t a = s[x] >> 24;
        if (a == 0) {
            ++x;
            while (x + 4 <= n && ((s[x] | s[x + 1] | s[x + 2] | s[x + 3]) >> 24) == 0)
                x += 4;
            while (x < n && (s[x] >> 24) == 0)
                ++x;
        } else if (a == 255) {
            // Four at a time while all four are opaque, then one by one.
            d[x] = s[x];
            ++x;
            while (x + 4 <= n && ((s[x] & s[x + 1] & s[x + 2] & s[x + 3]) >> 24) == 255) {
                std::memcpy(d + x, s + x, 16);
                x += 4;
            }
            while (x < n && (s[x] >> 24) == 255) {
                d[x] = s[x];
                ++x;
            }
        } else {
            d[x] = over(s[x], d[x]);
            ++x;
        }
    }
}

inline int floorDiv(int64_t n, int64_t d) {
    int64_t q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
    return static_cast<int>(q);
}

// Whole numbers small enough that the pixel arithmetic stays in int.
bool isInt(double v, double limit) {
    return v == std::floor(v) && std::fabs(v) <= limit;
}

} // namespace

Quality renderQuality() {
    return g_quality.load();
}
void setRenderQuality(Quality q) {
    g_quality.store(q);
}

// One surface and what was derived from it. A surface held by several
// bitmaps, or filed as a derived picture, is never written in place.
//
// Pixels all of one colour (a new bitmap, a whole fill, a whole colour
// transform of such pixels) hold no surface, only that colour: a screen-sized
// veil or fade takes no memory. Nor does a picture enlarged a whole number
// of times (a sheet scaled up for sprites that show a frame or two of it):
// it holds the pixels it enlarges, and the parts cut out of it are made from
// those. The surface is made when pixels are first reached one by one.
//
// A bitmap with pixels of its own that becomes one colour (a whole fill,
// the screen cleared every frame) keeps its surface aside unwritten: the
// colour goes into it when the pixels are next reached, and a copy that
// replaces every pixel first leaves it unwritten (the screen covered by a
// tile map).
//
// A picture that can be made again (decoded from bytes that stay) lets go of
// its surface when only the stores that keep it hold it, and is made again
// when next reached.
struct Bitmap::Pixels {
    struct Derived {
        DeriveKey key;
        std::weak_ptr<Pixels> pixels;
        int width, height;
        bool transparent;
    };
    // Null while every pixel is `colour` (premultiplied), or while these are
    // `of` enlarged sx by sy times (`opaque`: what a draw of an opaque
    // bitmap gives, each pixel as it is; else a clear one stays clear).
    cairo_surface_t* surface = nullptr;
    uint32_t colour = 0;
    // While every pixel is `colour`: a surface of these pixels' own, kept
    // for when they are reached, its contents not yet that colour.
    cairo_surface_t* spare = nullptr;
    std::shared_ptr<Pixels> of;
    int sx = 1, sy = 1;
    bool opaque = false;
    // What makes these pixels again, and the bitmaps that keep them without
    // needing their memory.
    std::function<std::shared_ptr<Bitmap>()> remake;
    int keepers = 0;
    int width, height;
    // Pictures made from these pixels, while anyone holds them.
    std::vector<Derived> derived;
    // Set once derive() has filed these pixels: it may hand them out again.
    bool filed = false;

    explicit Pixels(cairo_surface_t* s)
        : surface(s), width(cairo_image_surface_get_width(s)), height(cairo_image_surface_get_height(s)) {}
    Pixels(int w, int h, uint32_t premultiplied) : colour(premultiplied), width(w), height(h) {}
    ~Pixels() {
        if (surface) cairo_surface_destroy(surface);
        if (spare) cairo_surface_destroy(spare);
    }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    bool uniform() const { return surface == nullptr && !of && !remake; }
    bool enlarged() const { return surface == nullptr && of; }
    // The rectangle of an enlargement, row by row into out.
    void readEnlarged(const IntRect& r, uint8_t* out, int stride) {
        cairo_surface_t* from = of->get();
        cairo_surface_flush(from);
        const uint8_t* base = cairo_image_surface_get_data(from);
        const int fromStride = cairo_image_surface_get_stride(from);
        for (int y = 0; y < r.height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(out + size_t(y) * stride);
            if (y > 0 && (r.y + y) / sy == (r.y + y - 1) / sy) {
                // The row above comes from the same source row.
                const auto* above = reinterpret_cast<const uint32_t*>(out + size_t(y - 1) * stride);
                std::copy(above, above + r.width, row);
                continue;
            }
            const auto* src = reinterpret_cast<const uint32_t*>(base + size_t((r.y + y) / sy) * fromStride);
            // A run of sx pixels per source pixel, the first one cut short.
            int column = r.x / sx, skip = r.x % sx;
            for (int x = 0; x < r.width; ++column, skip = 0) {
                const uint32_t p = src[column];
                const uint32_t v = opaque || (p >> 24) != 0 ? p : 0;
                const int run = std::min(sx - skip, r.width - x);
                std::fill(row + x, row + x + run, v);
                x += run;
            }
        }
    }
    // The surface, made first while the pixels are all one colour (a new
    // surface starts cleared, and its pages are only taken when written:
    // transparent black is left as it is) or an enlargement.
    cairo_surface_t* get() {
        if (surface) return surface;
        if (remake) {
            std::shared_ptr<Bitmap> again = remake();
            if (!again || again->_width != width || again->_height != height) throw std::bad_alloc();
            Pixels& made = *again->_pixels;
            surface = made.get();
            made.surface = nullptr;
            return surface;
        }
        if (spare) {
            // The surface kept aside holds whatever it held before.
            surface = std::exchange(spare, nullptr);
            fillSurface();
            return surface;
        }
        cairo_surface_t* s = newSurface(width, height);
        if (of) {
            cairo_surface_flush(s);
            readEnlarged({0, 0, width, height}, cairo_image_surface_get_data(s),
                         cairo_image_surface_get_stride(s));
            cairo_surface_mark_dirty(s);
            of.reset();
            surface = s;
        } else {
            surface = s;
            if (colour != 0) fillSurface();
        }
        return surface;
    }
    // The surface for a write of every pixel: made, or taken from aside,
    // without the pixels it stands for written into it.
    cairo_surface_t* forOverwrite() {
        if (surface) return surface;
        surface = spare ? std::exchange(spare, nullptr) : newSurface(width, height);
        of.reset();
        return surface;
    }
    static cairo_surface_t* newSurface(int w, int h) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            throw std::bad_alloc();
        }
        return s;
    }
    // Every pixel of the surface made `colour`.
    void fillSurface() {
        cairo_surface_flush(surface);
        uint8_t* base = cairo_image_surface_get_data(surface);
        const int st = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * st);
            std::fill(row, row + width, colour);
        }
        cairo_surface_mark_dirty(surface);
    }
};

namespace {

// Whether every pixel of the bitmap is one that `over` leaves as it is on
// transparent black: all but a clear alpha with colour left in it.
bool overTransparentKeeps(const Bitmap& b) {
    const uint8_t* base = b.data();
    for (int y = 0; y < b.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(base + size_t(y) * b.stride());
        for (int x = 0; x < b.width(); ++x)
            if ((row[x] >> 24) == 0 && row[x] != 0) return false;
    }
    return true;
}

// Tags of the platform's own derived pictures.
const char kScaledTag = 0;
const char kRegionTag = 0;

} // namespace

Bitmap::Bitmap(int width, int height, bool transparent, uint32_t fillColor)
    : _width(std::max(0, width)), _height(std::max(0, height)), _transparent(transparent) {
    // Beyond cairo's size limit (32767 a side): an empty bitmap rather than
    // one whose pixels cannot be reached.
    constexpr int maxSide = 32767;
    if (_width > maxSide || _height > maxSide) _width = _height = 0;
    if (!_transparent) fillColor |= 0xFF000000u;
    _pixels = std::make_shared<Pixels>(_width, _height, premultiply(fillColor));
}

Bitmap::Bitmap(int width, int height, bool transparent, std::shared_ptr<Pixels> pixels)
    : _width(width), _height(height), _transparent(transparent), _pixels(std::move(pixels)) {}

Bitmap::~Bitmap() = default;

cairo_surface_t* Bitmap::surface() const {
    return _pixels->get();
}

cairo_surface_t* Bitmap::writableSurface() {
    own();
    return _pixels->get();
}

bool Bitmap::sharesPixels() const {
    return _pixels.use_count() > 1;
}

void Bitmap::keepRemakeable(std::function<std::shared_ptr<Bitmap>()> remake) {
    _pixels->get();
    _pixels->remake = std::move(remake);
    ++_pixels->keepers;
}

bool Bitmap::releaseIdle() {
    Pixels& p = *_pixels;
    if (!p.remake || !p.surface || _pixels.use_count() != 1 + p.keepers) return false;
    cairo_surface_destroy(p.surface);
    p.surface = nullptr;
    return true;
}

void Bitmap::own(bool keepPixels) {
    if (_pixels.use_count() == 1 && !_pixels->filed) {
        // Written in place: what was derived no longer matches, nor what
        // would make the pixels again.
        _pixels->derived.clear();
        if (keepPixels)
            _pixels->get();
        else
            _pixels->forOverwrite();
        _pixels->remake = nullptr;
        _pixels->keepers = 0;
        return;
    }
    if (!keepPixels) {
        _pixels = std::make_shared<Pixels>(Pixels::newSurface(_width, _height));
        return;
    }
    if (_pixels->uniform()) {
        // A copy of one colour is made of the colour, not of the pixels.
        auto own = std::make_shared<Pixels>(_width, _height, _pixels->colour);
        own->get();
        _pixels = std::move(own);
        return;
    }
    cairo_surface_t* from = _pixels->get();
    cairo_surface_flush(from);
    cairo_surface_t* to = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height);
    if (cairo_surface_status(to) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(to);
        throw std::bad_alloc();
    }
    const int fs = cairo_image_surface_get_stride(from), ts = cairo_image_surface_get_stride(to);
    const uint8_t* src = cairo_image_surface_get_data(from);
    uint8_t* dst = cairo_image_surface_get_data(to);
    for (int y = 0; y < _height; ++y)
        std::memcpy(dst + size_t(y) * ts, src + size_t(y) * fs, size_t(_width) * 4);
    cairo_surface_mark_dirty(to);
    _pixels = std::make_shared<Pixels>(to);
}

std::shared_ptr<Bitmap>
Bitmap::derive(const DeriveKey& key,
               const std::function<std::shared_ptr<Bitmap>(const Bitmap&)>& make) const {
    auto& list = _pixels->derived;
    for (auto it = list.begin(); it != list.end();) {
        std::shared_ptr<Pixels> held = it->pixels.lock();
        if (!held) {
            it = list.erase(it);
            continue;
        }
        if (it->key == key)
            return std::shared_ptr<Bitmap>(
                new Bitmap(it->width, it->height, it->transparent, std::move(held)));
        ++it;
    }
    std::shared_ptr<Bitmap> made = make(*this);
    if (!made) return nullptr;
    made->_pixels->filed = true;
    _pixels->derived.push_back({key, made->_pixels, made->_width, made->_height, made->_transparent});
    return made;
}

std::shared_ptr<Bitmap> Bitmap::scaledCopy(double sx, double sy) const {
    if (sx == 1 && sy == 1) return std::shared_ptr<Bitmap>(new Bitmap(_width, _height, true, _pixels));
    return derive({&kScaledTag, {}, sx, sy}, [sx, sy](const Bitmap& src) {
        constexpr int maxFactor = 64;
        const bool whole = sx == std::floor(sx) && sy == std::floor(sy) && sx >= 1 && sy >= 1 &&
                           sx <= maxFactor && sy <= maxFactor && src._width * int(sx) <= 32767 &&
                           src._height * int(sy) <= 32767;
        if (whole && !src._pixels->uniform()) {
            // An enlargement by nearest pixels: each pixel becomes a block,
            // as the draw below would make it.
            const int w = src._width * int(sx), h = src._height * int(sy);
            auto pixels = std::make_shared<Pixels>(w, h, 0u);
            pixels->of = src._pixels->enlarged() ? nullptr : src._pixels;
            if (!pixels->of) {
                // An enlargement of an enlargement is made of its pixels.
                src.data();
                pixels->of = src._pixels;
            }
            pixels->sx = int(sx);
            pixels->sy = int(sy);
            pixels->opaque = !src._transparent;
            return std::shared_ptr<Bitmap>(new Bitmap(w, h, true, std::move(pixels)));
        }
        auto b = create(static_cast<int>(src._width * sx), static_cast<int>(src._height * sy), true, 0);
        Matrix m;
        m.scale(sx, sy);
        b->draw(src, m, nullptr, nullptr, false);
        return b;
    });
}

std::shared_ptr<Bitmap> Bitmap::copyRect(const IntRect& r, uint32_t fillColor) const {
    if (!r.empty() && r.intersect(rect()) == r) {
        if (r == rect()) return std::shared_ptr<Bitmap>(new Bitmap(_width, _height, true, _pixels));
        if (_pixels->uniform())
            return std::shared_ptr<Bitmap>(new Bitmap(
                r.width, r.height, true, std::make_shared<Pixels>(r.width, r.height, _pixels->colour)));
        if (_pixels->enlarged()) {
            return derive({&kRegionTag, r}, [r](const Bitmap& src) {
                auto b = create(r.width, r.height, true, 0);
                src._pixels->readEnlarged(r, b->data(), b->stride());
                b->markDirty();
                return b;
            });
        }
        auto region = derive({&kRegionTag, r}, [r](const Bitmap& src) {
            auto b = create(r.width, r.height, true, 0);
            const uint8_t* sb = src.data();
            uint8_t* db = b->data();
            for (int y = 0; y < r.height; ++y)
                std::memcpy(db + size_t(y) * b->stride(),
                            sb + size_t(r.y + y) * src.stride() + size_t(r.x) * 4, size_t(r.width) * 4);
            b->markDirty();
            return b;
        });
        return region;
    }
    auto b = create(r.width, r.height, true, fillColor);
    b->copyPixels(*this, r, 0, 0);
    return b;
}

std::shared_ptr<Bitmap> Bitmap::create(int width, int height, bool transparent, uint32_t fillColor) {
    return std::make_shared<Bitmap>(width, height, transparent, fillColor);
}

namespace {

struct PngReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

cairo_status_t readPng(void* closure, unsigned char* out, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->size - r->pos < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

std::shared_ptr<Bitmap> fromSurface(cairo_surface_t* s) {
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    auto bmp = Bitmap::create(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), true, 0);
    // Painting converts a PNG without alpha (RGB24) to ARGB32 with alpha 0xFF.
    cairo_t* cr = cairo_create(bmp->writableSurface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    cairo_surface_flush(bmp->surface());
    return bmp;
}

} // namespace

std::shared_ptr<Bitmap> Bitmap::loadPng(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) return nullptr;
    PngReader r{data, size, 0};
    return fromSurface(cairo_image_surface_create_from_png_stream(readPng, &r));
}

std::shared_ptr<Bitmap> Bitmap::loadPngFile(const std::string& path) {
    return fromSurface(cairo_image_surface_create_from_png(path.c_str()));
}

bool Bitmap::savePng(const std::string& path) const {
    cairo_surface_flush(surface());
    return cairo_surface_write_to_png(surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::shared_ptr<Bitmap> Bitmap::clone() const {
    return std::shared_ptr<Bitmap>(new Bitmap(_width, _height, _transparent, _pixels));
}

uint8_t* Bitmap::data() {
    own();
    cairo_surface_flush(_pixels->surface);
    return cairo_image_surface_get_data(_pixels->surface);
}

const uint8_t* Bitmap::data() const {
    cairo_surface_t* s = _pixels->get();
    cairo_surface_flush(s);
    return cairo_image_surface_get_data(s);
}

int Bitmap::stride() const {
    return _pixels->surface ? cairo_image_surface_get_stride(_pixels->surface)
                            : cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, _width);
}

void Bitmap::markDirty() {
    if (_pixels->surface) cairo_surface_mark_dirty(_pixels->surface);
}

bool Bitmap::ownsPixels() const {
    return (_pixels->surface || _pixels->spare) && _pixels.use_count() == 1 && !_pixels->filed;
}

bool Bitmap::becomeUniform(const IntRect& r, uint32_t premultiplied) {
    if (r != rect()) return false;
    auto next = std::make_shared<Pixels>(_width, _height, premultiplied);
    if (ownsPixels()) {
        // A surface of its own is kept aside for the next write (the
        // screen's bitmaps, filled every frame, keep theirs).
        Pixels& was = *_pixels;
        next->spare = std::exchange(was.surface ? was.surface : was.spare, nullptr);
    }
    _pixels = std::move(next);
    return true;
}

void Bitmap::fillUniform(const IntRect& d, uint32_t p, bool replace) {
    // p over every pixel of d: replaced, or composited over.
    if (!replace && (p >> 24) == 255) replace = true;
    if (!replace && (p >> 24) == 0) return;
    if (replace && becomeUniform(d, p)) return;
    if (!replace && _pixels->uniform() && d == rect() && becomeUniform(d, over(p, _pixels->colour))) return;
    uint8_t* base = data();
    const int st = stride();
    if (replace) {
        // One row filled, the others copied from it (a row copy is faster).
        auto* first = reinterpret_cast<uint32_t*>(base + size_t(d.y) * st) + d.x;
        std::fill(first, first + d.width, p);
        for (int y = d.y + 1; y < d.bottom(); ++y)
            std::memcpy(reinterpret_cast<uint32_t*>(base + size_t(y) * st) + d.x, first, size_t(d.width) * 4);
    } else {
        for (int y = d.y; y < d.bottom(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * st) + d.x;
            for (int x = 0; x < d.width; ++x)
                row[x] = over(p, row[x]);
        }
    }
    markDirty();
}

void Bitmap::fillRect(const IntRect& r, uint32_t argb) {
    IntRect c = r.intersect(rect());
    if (c.empty()) return;
    if (!_transparent) argb |= 0xFF000000u;
    uint32_t p = premultiply(argb);
    if (becomeUniform(c, p)) return;
    uint8_t* base = data();
    int st = stride();
    for (int y = c.y; y < c.bottom(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * st) + c.x;
        std::fill(row, row + c.width, p);
    }
    markDirty();
}

void Bitmap::copyPixels(const Bitmap& src, const IntRect& srcRect, int destX, int destY, bool mergeAlpha) {
    IntRect s = srcRect.intersect(src.rect());
    if (s.empty()) return;
    destX += s.x - srcRect.x;
    destY += s.y - srcRect.y;
    IntRect d = IntRect{destX, destY, s.width, s.height}.intersect(rect());
    if (d.empty()) return;
    s.x += d.x - destX;
    s.y += d.y - destY;
    s.width = d.width;
    s.height = d.height;

    if (&src == this) {
        // Overlapping self-copies read from a snapshot of the source area.
        Bitmap tmp(s.width, s.height, _transparent, 0);
        tmp.copyPixels(*this, s, 0, 0, false);
        copyPixels(tmp, tmp.rect(), d.x, d.y, mergeAlpha);
        return;
    }

    const bool plainCopy = !src._transparent || (!mergeAlpha && _transparent);
    // Every pixel replaced by an equal one: share the source's instead, or
    // a part cut from it, unless that part would be one more copy beside
    // pixels of this bitmap's own (the screen, rewritten every frame).
    if (plainCopy && !mergeAlpha && d == rect() && (s == src.rect() || !ownsPixels())) {
        _pixels = s == src.rect() ? src._pixels : src.copyRect(s)->_pixels;
        return;
    }
    if (mergeAlpha && d == rect() && s == src.rect() && _pixels->uniform() && _pixels->colour == 0 &&
        !src._pixels->uniform() && (src._pixels->enlarged() || overTransparentKeeps(src))) {
        // Composited whole onto transparent black, every pixel stays as it
        // is: share the source's (a picture baked onto a new bitmap).
        _pixels = src._pixels;
        return;
    }
    if (src._pixels->enlarged() && s != src.rect()) {
        // Only the part copied is made.
        auto part = src.copyRect(s);
        copyPixels(*part, part->rect(), d.x, d.y, mergeAlpha);
        return;
    }
    if (src._pixels->uniform()) {
        const uint32_t p = src._pixels->colour;
        if (plainCopy || mergeAlpha)
            fillUniform(d, p, plainCopy);
        else
            fillUniform(d, unpremultiply(p) | 0xFF000000u, true);
        return;
    }
    const uint8_t* sb = src.data();
    const int ss = src.stride();
    // Every pixel replaced whatever it held: the pixels before are not
    // written first (a colour the screen was cleared to).
    if (d == rect() && (!mergeAlpha || !src._transparent)) own(false);
    uint8_t* db = data();
    const int ds = stride();
    const size_t rowBytes = size_t(d.width) * 4;
    for (int y = 0; y < d.height; ++y) {
        const auto* sr = reinterpret_cast<const uint32_t*>(sb + size_t(s.y + y) * ss) + s.x;
        auto* dr = reinterpret_cast<uint32_t*>(db + size_t(d.y + y) * ds) + d.x;
        if (plainCopy) {
            std::memcpy(dr, sr, rowBytes);
        } else if (mergeAlpha) {
            overRow(dr, sr, d.width);
        } else {
            // Replacing into an opaque bitmap keeps the colour and drops alpha.
            for (int x = 0; x < d.width; ++x)
                dr[x] = unpremultiply(sr[x]) | 0xFF000000u;
        }
    }
    markDirty();
}

void Bitmap::colorTransform(const IntRect& r, const ColorTransform& ct) {
    IntRect c = r.intersect(rect());
    if (c.empty() || ct.isIdentity()) return;
    if (_pixels->uniform() && c == rect()) {
        uint32_t v = ct.apply(unpremultiply(_pixels->colour));
        if (!_transparent) v |= 0xFF000000u;
        becomeUniform(c, premultiply(v));
        return;
    }
    uint8_t* base = data();
    int st = stride();
    const auto transformed = [&](uint32_t p) {
        uint32_t v = ct.apply(unpremultiply(p));
        if (!_transparent) v |= 0xFF000000u;
        return premultiply(v);
    };
    // Pictures repeat pixels (a fade's solid colour, flat pixel art): a pixel
    // equal to the one before it takes the result already worked out.
    uint32_t last = 0, lastResult = 0;
    bool known = false;
    for (int y = c.y; y < c.bottom(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * st) + c.x;
        for (int x = 0; x < c.width; ++x) {
            if (!known || row[x] != last) {
                last = row[x];
                lastResult = transformed(last);
                known = true;
            }
            row[x] = lastResult;
        }
    }
    markDirty();
}

void Bitmap::draw(const Bitmap& src, const Matrix& m, const ColorTransform* ct, const IntRect* clip,
                  bool smoothing) {
    if (src._width == 0 || src._height == 0) return;
    if (&src == this || (ct && !ct->isIdentity())) {
        auto tmp = src.clone();
        if (ct && !ct->isIdentity()) tmp->colorTransform(tmp->rect(), *ct);
        draw(*tmp, m, nullptr, clip, smoothing);
        return;
    }
    IntRect bounds = rect();
    if (clip) bounds = bounds.intersect(*clip);
    if (bounds.empty()) return;

    // Axis-aligned whole-number scale (mirrors included) and whole-pixel
    // translation: every destination pixel centre maps onto one source pixel
    // centre, so nearest sampling is exact and bilinear equals it when the
    // scale is +-1.
    const bool axisInt = m.b == 0 && m.c == 0 && isInt(m.a, 4096) && isInt(m.d, 4096) && m.a != 0 &&
                         m.d != 0 && isInt(m.tx, 1 << 24) && isInt(m.ty, 1 << 24);
    const bool unit = std::fabs(m.a) == 1 && std::fabs(m.d) == 1;
    if (axisInt && (!smoothing || unit)) {
        const int a = int(m.a), dd = int(m.d), tx = int(m.tx), ty = int(m.ty);
        if (a == 1 && dd == 1) {
            IntRect dst = IntRect{tx, ty, src._width, src._height}.intersect(bounds);
            if (dst.empty()) return;
            copyPixels(src, {dst.x - tx, dst.y - ty, dst.width, dst.height}, dst.x, dst.y, true);
            return;
        }
        int x0 = a > 0 ? tx : tx + a * src._width, x1 = a > 0 ? tx + a * src._width : tx;
        int y0 = dd > 0 ? ty : ty + dd * src._height, y1 = dd > 0 ? ty + dd * src._height : ty;
        IntRect dst = IntRect{x0, y0, x1 - x0, y1 - y0}.intersect(bounds);
        if (dst.empty()) return;
        if (src._pixels->uniform()) {
            // Every pixel of dst takes the one colour, as below.
            fillUniform(dst, src._pixels->colour, !src._transparent);
            return;
        }
        const uint8_t* sb = src.data();
        const int ss = src.stride();
        uint8_t* db = data();
        const int ds = stride();
        if (a > 0 && dd > 0) {
            // Upscale: each source pixel becomes an a x dd block. A source row
            // is turned into runs once and laid onto its dd target rows;
            // transparent pixels give no run. An opaque source replaces what
            // it covers, as at the other scales.
            const bool replaces = !src._transparent;
            struct Run {
                int x0, x1;
                uint32_t p;
            };
            thread_local std::vector<Run> runs;
            const int sx0 = (dst.x - tx) / a, sx1 = (dst.right() - 1 - tx) / a;
            const int sy0 = (dst.y - ty) / dd, sy1 = (dst.bottom() - 1 - ty) / dd;
            for (int sy = sy0; sy <= sy1; ++sy) {
                const auto* sr = reinterpret_cast<const uint32_t*>(sb + size_t(sy) * ss);
                runs.clear();
                for (int sx = sx0; sx <= sx1; ++sx) {
                    uint32_t p = sr[sx];
                    if ((p >> 24) == 0 && !replaces) continue;
                    int rx0 = std::max(dst.x, tx + a * sx), rx1 = std::min(dst.right(), tx + a * (sx + 1));
                    runs.push_back({rx0, rx1, p});
                }
                if (runs.empty()) continue;
                const int Y0 = std::max(dst.y, ty + dd * sy), Y1 = std::min(dst.bottom(), ty + dd * (sy + 1));
                for (int Y = Y0; Y < Y1; ++Y) {
                    auto* dr = reinterpret_cast<uint32_t*>(db + size_t(Y) * ds);
                    for (const Run& r : runs) {
                        if (replaces || (r.p >> 24) == 255) {
                            for (int X = r.x0; X < r.x1; ++X)
                                dr[X] = r.p;
                        } else {
                            for (int X = r.x0; X < r.x1; ++X)
                                dr[X] = over(r.p, dr[X]);
                        }
                    }
                }
            }
            markDirty();
            return;
        }
        thread_local std::vector<int> cols;
        cols.resize(size_t(dst.width));
        for (int X = 0; X < dst.width; ++X)
            cols[X] = floorDiv(2 * int64_t(dst.x + X - tx) + 1, 2 * int64_t(a));
        const bool opaqueSrc = !src._transparent;
        for (int Y = dst.y; Y < dst.bottom(); ++Y) {
            int sy = floorDiv(2 * int64_t(Y - ty) + 1, 2 * int64_t(dd));
            const auto* sr = reinterpret_cast<const uint32_t*>(sb + size_t(sy) * ss);
            auto* dr = reinterpret_cast<uint32_t*>(db + size_t(Y) * ds) + dst.x;
            const int* ci = cols.data();
            if (opaqueSrc) {
                for (int X = 0; X < dst.width; ++X)
                    dr[X] = sr[ci[X]];
            } else {
                for (int X = 0; X < dst.width; ++X)
                    dr[X] = over(sr[ci[X]], dr[X]);
            }
        }
        markDirty();
        return;
    }

    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    if (cairo_matrix_invert(&cm) != CAIRO_STATUS_SUCCESS) return;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_surface_flush(src.surface());
    cairo_t* cr = cairo_create(writableSurface());
    cairo_rectangle(cr, bounds.x, bounds.y, bounds.width, bounds.height);
    cairo_clip(cr);
    cairo_transform(cr, &cm);
    cairo_set_source_surface(cr, src.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(_pixels->surface);
}

uint32_t Bitmap::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    if (_pixels->uniform()) return unpremultiply(_pixels->colour);
    if (_pixels->enlarged()) {
        uint32_t p = 0;
        _pixels->readEnlarged({x, y, 1, 1}, reinterpret_cast<uint8_t*>(&p), 4);
        return unpremultiply(p);
    }
    const auto* row = reinterpret_cast<const uint32_t*>(data() + size_t(y) * stride());
    return unpremultiply(row[x]);
}

void Bitmap::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    if (!_transparent) argb |= 0xFF000000u;
    auto* row = reinterpret_cast<uint32_t*>(data() + size_t(y) * stride());
    row[x] = premultiply(argb);
    markDirty();
}

void Bitmap::setPixels(const IntRect& r, std::span<const uint32_t> argb) {
    if (r.width <= 0 || r.height <= 0 || argb.size() < size_t(r.width) * size_t(r.height)) return;
    IntRect c = r.intersect(rect());
    if (c.empty()) return;
    const uint32_t force = _transparent ? 0 : 0xFF000000u;
    uint8_t* base = data();
    const int st = stride();
    for (int y = c.y; y < c.bottom(); ++y) {
        const uint32_t* from = argb.data() + size_t(y - r.y) * size_t(r.width) + size_t(c.x - r.x);
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * st) + c.x;
        for (int x = 0; x < c.width; ++x)
            row[x] = premultiply(from[x] | force);
    }
    markDirty();
}

} // namespace platform
