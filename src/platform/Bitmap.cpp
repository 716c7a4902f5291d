#include "platform/Bitmap.h"

#include <algorithm>
#include <atomic>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <new>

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
struct Bitmap::Pixels {
    struct Derived {
        DeriveKey key;
        std::weak_ptr<Pixels> pixels;
        int width, height;
        bool transparent;
    };
    cairo_surface_t* surface;
    // Pictures made from these pixels, while anyone holds them.
    std::vector<Derived> derived;
    // Set once derive() has filed these pixels: it may hand them out again.
    bool filed = false;

    explicit Pixels(cairo_surface_t* s) : surface(s) {}
    ~Pixels() { cairo_surface_destroy(surface); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
};

namespace {

// Tags of the platform's own derived pictures.
const char kScaledTag = 0;
const char kRegionTag = 0;

} // namespace

Bitmap::Bitmap(int width, int height, bool transparent, uint32_t fillColor)
    : _width(std::max(0, width)), _height(std::max(0, height)), _transparent(transparent) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // Beyond cairo's size limit or out of memory: an empty bitmap
        // rather than one whose pixels cannot be reached.
        cairo_surface_destroy(s);
        _width = _height = 0;
        s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    }
    _pixels = std::make_shared<Pixels>(s);
    // A new surface starts cleared to transparent black, and its pages are
    // only taken when first written: a transparent bitmap of that colour
    // is left as it is.
    if (!_transparent || premultiply(fillColor) != 0) {
        fill(fillColor);
        settle();
    }
}

Bitmap::Bitmap(int width, int height, bool transparent, std::shared_ptr<Pixels> pixels)
    : _width(width), _height(height), _transparent(transparent), _pixels(std::move(pixels)) {}

Bitmap::~Bitmap() = default;

cairo_surface_t* Bitmap::surface() const {
    settle();
    return _pixels->surface;
}

cairo_surface_t* Bitmap::writableSurface() {
    settle();
    own();
    return _pixels->surface;
}

bool Bitmap::sharesPixels() const {
    settle();
    return _pixels.use_count() > 1;
}

void Bitmap::own(bool keepPixels) {
    if (_pixels.use_count() == 1 && !_pixels->filed) {
        // Written in place: what was derived no longer matches.
        _pixels->derived.clear();
        return;
    }
    cairo_surface_t* from = _pixels->surface;
    cairo_surface_t* to = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height);
    if (cairo_surface_status(to) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(to);
        throw std::bad_alloc();
    }
    if (keepPixels) {
        cairo_surface_flush(from);
        const int fs = cairo_image_surface_get_stride(from), ts = cairo_image_surface_get_stride(to);
        const uint8_t* src = cairo_image_surface_get_data(from);
        uint8_t* dst = cairo_image_surface_get_data(to);
        for (int y = 0; y < _height; ++y)
            std::memcpy(dst + size_t(y) * ts, src + size_t(y) * fs, size_t(_width) * 4);
        cairo_surface_mark_dirty(to);
    }
    _pixels = std::make_shared<Pixels>(to);
}

void Bitmap::writeFillDue() {
    const uint32_t p = *_fillDue;
    _fillDue.reset();
    own(false);
    uint8_t* base = cairo_image_surface_get_data(_pixels->surface);
    const int st = stride();
    for (int y = 0; y < _height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * st);
        std::fill(row, row + _width, p);
    }
    markDirty();
}

std::shared_ptr<Bitmap>
Bitmap::derive(const DeriveKey& key,
               const std::function<std::shared_ptr<Bitmap>(const Bitmap&)>& make) const {
    settle();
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
    settle();
    if (sx == 1 && sy == 1) return std::shared_ptr<Bitmap>(new Bitmap(_width, _height, true, _pixels));
    return derive({&kScaledTag, {}, sx, sy}, [sx, sy](const Bitmap& src) {
        auto b = create(static_cast<int>(src._width * sx), static_cast<int>(src._height * sy), true, 0);
        Matrix m;
        m.scale(sx, sy);
        b->draw(src, m, nullptr, nullptr, false);
        return b;
    });
}

std::shared_ptr<Bitmap> Bitmap::copyRect(const IntRect& r, uint32_t fillColor) const {
    settle();
    if (!r.empty() && r.intersect(rect()) == r) {
        if (r == rect()) return std::shared_ptr<Bitmap>(new Bitmap(_width, _height, true, _pixels));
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
    settle();
    return std::shared_ptr<Bitmap>(new Bitmap(_width, _height, _transparent, _pixels));
}

uint8_t* Bitmap::data() {
    settle();
    own();
    cairo_surface_flush(_pixels->surface);
    return cairo_image_surface_get_data(_pixels->surface);
}

const uint8_t* Bitmap::data() const {
    settle();
    cairo_surface_flush(_pixels->surface);
    return cairo_image_surface_get_data(_pixels->surface);
}

int Bitmap::stride() const {
    return cairo_image_surface_get_stride(_pixels->surface);
}

void Bitmap::markDirty() {
    cairo_surface_mark_dirty(_pixels->surface);
}

void Bitmap::fillRect(const IntRect& r, uint32_t argb) {
    IntRect c = r.intersect(rect());
    if (c.empty()) return;
    if (!_transparent) argb |= 0xFF000000u;
    uint32_t p = premultiply(argb);
    if (c == rect()) {
        _fillDue = p;
        return;
    }
    uint8_t* base = data();
    int st = stride();
    for (int y = c.y; y < c.bottom(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * st) + c.x;
        std::fill(row, row + c.width, p);
    }
    markDirty();
}

void Bitmap::copyPixels(const Bitmap& src, const IntRect& srcRect, int destX, int destY, bool mergeAlpha) {
    copyPixels(src, srcRect, destX, destY, mergeAlpha, true);
}

void Bitmap::copyPixelsInPlace(const Bitmap& src, const IntRect& srcRect, int destX, int destY) {
    copyPixels(src, srcRect, destX, destY, false, false);
}

void Bitmap::copyPixels(const Bitmap& src, const IntRect& srcRect, int destX, int destY, bool mergeAlpha,
                        bool mayShare) {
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
        copyPixels(tmp, tmp.rect(), d.x, d.y, mergeAlpha, mayShare);
        return;
    }

    src.settle();
    // Every pixel replaced whatever it held: a fill still due is not written.
    const bool replacesAll = d == rect() && (!mergeAlpha || !src._transparent);
    if (replacesAll) _fillDue.reset();
    const bool plainCopy = !src._transparent || (!mergeAlpha && _transparent);
    if (mayShare && plainCopy && !mergeAlpha && d == rect()) {
        // Every pixel replaced by an equal one: share the source's instead.
        _pixels = s == src.rect() ? src._pixels : src.copyRect(s)->_pixels;
        return;
    }
    const uint8_t* sb = src.data();
    const int ss = src.stride();
    if (replacesAll) own(false);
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
    uint8_t* base = data();
    int st = stride();
    for (int y = c.y; y < c.bottom(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * st) + c.x;
        for (int x = 0; x < c.width; ++x) {
            uint32_t v = ct.apply(unpremultiply(row[x]));
            if (!_transparent) v |= 0xFF000000u;
            row[x] = premultiply(v);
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
