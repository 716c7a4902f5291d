// The full-screen scenes: pixel art at half resolution (one art pixel is
// two screen pixels), built from the map's tiles and figures, lit by their
// own torches, braziers and glows in dithered steps, then doubled without
// smoothing. Figures are enlarged by pixel-art scaling (Scale2x, Scale3x),
// so their edges stay one art pixel thin.
#include "Scenes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace art {

namespace {

constexpr int W = 480, H = 320, LW = W / 2, LH = H / 2;

constexpr uint32_t opaque(uint32_t rgb) {
    return 0xFF000000 | rgb;
}

uint32_t scaleRgb(uint32_t c, double r, double g, double b) {
    auto ch = [&](int shift, double f) {
        return uint32_t(std::clamp(((c >> shift) & 255) * f, 0.0, 255.0) + 0.5) << shift;
    };
    return (c & 0xFF000000) | ch(16, r) | ch(8, g) | ch(0, b);
}

uint32_t shade(uint32_t c, double f) {
    return scaleRgb(c, f, f, f);
}

void fillRect(Image& im, int x, int y, int w, int h, uint32_t c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            im.set(xx, yy, c);
}

// Pixel-art enlargement: Scale2x and Scale3x keep diagonals one pixel thin
// instead of turning them into stairs of blocks.
Image scale2x(const Image& s) {
    Image o(s.w * 2, s.h * 2);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            uint32_t B = s.at(x, y - 1), D = s.at(x - 1, y), E = s.at(x, y), F = s.at(x + 1, y),
                     Hh = s.at(x, y + 1);
            uint32_t e0 = E, e1 = E, e2 = E, e3 = E;
            if (B != Hh && D != F) {
                e0 = D == B ? D : E;
                e1 = B == F ? F : E;
                e2 = D == Hh ? D : E;
                e3 = Hh == F ? F : E;
            }
            o.set(2 * x, 2 * y, e0);
            o.set(2 * x + 1, 2 * y, e1);
            o.set(2 * x, 2 * y + 1, e2);
            o.set(2 * x + 1, 2 * y + 1, e3);
        }
    return o;
}

Image scale3x(const Image& s) {
    Image o(s.w * 3, s.h * 3);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            uint32_t A = s.at(x - 1, y - 1), B = s.at(x, y - 1), C = s.at(x + 1, y - 1), D = s.at(x - 1, y),
                     E = s.at(x, y), F = s.at(x + 1, y), G = s.at(x - 1, y + 1), Hh = s.at(x, y + 1),
                     I = s.at(x + 1, y + 1);
            uint32_t e[9] = {E, E, E, E, E, E, E, E, E};
            if (B != Hh && D != F) {
                e[0] = D == B ? D : E;
                e[1] = (D == B && E != C) || (B == F && E != A) ? B : E;
                e[2] = B == F ? F : E;
                e[3] = (D == B && E != G) || (D == Hh && E != A) ? D : E;
                e[5] = (B == F && E != I) || (Hh == F && E != C) ? F : E;
                e[6] = D == Hh ? D : E;
                e[7] = (D == Hh && E != I) || (Hh == F && E != G) ? Hh : E;
                e[8] = Hh == F ? F : E;
            }
            for (int k = 0; k < 9; ++k)
                o.set(3 * x + k % 3, 3 * y + k / 3, e[k]);
        }
    return o;
}

Image enlarge(const Image& s, int factor) {
    if (factor == 2) return scale2x(s);
    if (factor == 3) return scale3x(s);
    if (factor == 4) return scale2x(scale2x(s));
    return s;
}

// A light source of a scene. Surfaces within `radius` are lit by `power`
// falling off to the rim; `haze` also brightens the air around it (flames,
// beams), so dark pixels near it glow. A cone (cosine of its half angle
// above 0) limits the light to the direction (dirX, dirY).
struct Light {
    double x, y, radius;
    uint32_t rgb;
    double power = 1, haze = 0;
    double dirX = 0, dirY = 0, cone = 0;
    double squash = 1; // above 1: a pool flatter than it is wide
};

// A scene: the surfaces' colours at full light, the pixels that shine by
// themselves (flames, eyes, runes), and the lights.
struct Scene {
    Image albedo{LW, LH, 0xFF050408};
    Image emit{LW, LH};
    std::vector<Light> lights;
    double ambient = 0.16;
    uint32_t ambientRgb = 0x7080B0; // cool darkness

    // The light that falls on a point: a level and a colour per channel.
    void lightAt(double x, double y, double& level, double (&rgb)[3], double (&haze)[3]) const {
        level = ambient;
        for (int c = 0; c < 3; ++c) {
            rgb[c] = ambient * ((ambientRgb >> (16 - 8 * c)) & 255) / 255.0;
            haze[c] = 0;
        }
        for (const Light& l : lights) {
            double dx = x - l.x, dy = y - l.y, d = std::hypot(dx, dy * l.squash);
            if (d >= l.radius) continue;
            double f = std::pow(1 - d / l.radius, 1.5);
            // The air glows only near the source.
            double near = std::max(0.0, 1 - d / (l.radius * 0.4));
            if (l.cone > 0 && d > 0.5) {
                double cosA = (dx * l.dirX + dy * l.dirY) / d;
                double a = std::clamp((cosA - l.cone) / (1 - l.cone) * 3, 0.0, 1.0);
                f *= a;
            }
            level += l.power * f;
            if (l.cone > 0) near = std::min(1.0, f * 3);
            for (int c = 0; c < 3; ++c) {
                double lc = ((l.rgb >> (16 - 8 * c)) & 255) / 255.0;
                rgb[c] += l.power * f * lc;
                haze[c] += l.haze * near * near * lc;
            }
        }
    }

    // The lit picture at half size: the light level in steps of a sixth,
    // dithered, so pools of light stay pixel art.
    Image render() const {
        Image out(LW, LH);
        for (int y = 0; y < LH; ++y)
            for (int x = 0; x < LW; ++x) {
                double level, rgb[3], haze[3];
                lightAt(x + 0.5, y + 0.5, level, rgb, haze);
                double t = bayer(x, y);
                double q = std::min(1.15, std::floor(level * 8 + t) / 8);
                double k[3];
                for (int c = 0; c < 3; ++c)
                    k[c] = level > 0 ? 1.3 * q * rgb[c] / level : 0;
                uint32_t p = scaleRgb(albedo.at(x, y), k[0], k[1], k[2]);
                // The glowing air, also in steps.
                uint32_t add[3];
                for (int c = 0; c < 3; ++c)
                    add[c] = uint32_t(std::clamp(std::floor(haze[c] * 8 + t) / 8, 0.0, 1.0) * 110);
                auto ch = [&](int shift, uint32_t a) {
                    return std::min<uint32_t>(255, ((p >> shift) & 255) + a) << shift;
                };
                p = 0xFF000000 | ch(16, add[0]) | ch(8, add[1]) | ch(0, add[2]);
                out.set(x, y, p);
            }
        out.over(emit, 0, 0);
        return out;
    }
};

// A tile of the palette at (x, y) of the scene's surfaces.
void tile(Scene& s, const ArtSource& src, const std::string& name, int x, int y) {
    s.albedo.over(src.render(name), x, y);
}

// The back wall of a palette down to `floorY`, the floor below it, and a
// shadowed skirting where they meet.
void room(Scene& s, const ArtSource& src, const std::string& pal, int floorY, uint32_t seed) {
    Noise n(seed);
    for (int y = floorY - 16 * ((floorY + 15) / 16); y < floorY; y += 16)
        for (int x = 0; x < LW; x += 16)
            tile(s, src, pal + "_wall" + std::to_string(n.range(1, 3)), x, y);
    // The map's floors are kept dark under the figures; a lit scene shows
    // them nearer the walls' value.
    Image floor = src.render(pal + "_floor0");
    for (uint32_t& p : floor.px)
        p = shade(p, 1.5);
    for (int y = floorY; y < LH; y += 16)
        for (int x = -8 * ((y - floorY) / 16 % 2); x < LW; x += 16)
            s.albedo.over(floor, x, y);
    const uint32_t edge = src.color("tile_" + pal, '5'), dark = src.color("tile_" + pal, 'K');
    for (int x = 0; x < LW; ++x) {
        s.albedo.set(x, floorY - 1, dark);
        s.albedo.set(x, floorY, shade(edge, 0.8));
        s.albedo.set(x, floorY + 1, dark);
    }
}

// A shadow on the floor: an ellipse darkened with a dithered edge.
void floorShadow(Scene& s, double cx, double cy, double rx, double ry, double depth = 0.45) {
    for (int y = int(cy - ry); y <= int(cy + ry); ++y)
        for (int x = int(cx - rx); x <= int(cx + rx); ++x) {
            double d = std::hypot((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry);
            if (d > 1) continue;
            double f = d < 0.6 ? depth : depth * (1 - d) / 0.4;
            if (f > bayer(x, y) * 0.5) s.albedo.set(x, y, shade(s.albedo.at(x, y), 1 - depth));
        }
}

// A figure on the scene's surfaces: the side toward the light a step
// brighter with a rim of light along its edge, the far side darker.
void figure(Scene& s, const Image& fig, int x, int y, double lightX, double lightY, double rim = 0.3) {
    double cx = x + fig.w / 2.0, cy = y + fig.h / 2.0;
    double lx = lightX - cx, ly = lightY - cy, ll = std::hypot(lx, ly);
    if (ll > 0) lx /= ll, ly /= ll;
    int sx = lx > 0.35 ? 1 : lx < -0.35 ? -1 : 0, sy = ly > 0.35 ? 1 : ly < -0.35 ? -1 : 0;
    for (int yy = 0; yy < fig.h; ++yy)
        for (int xx = 0; xx < fig.w; ++xx) {
            uint32_t p = fig.at(xx, yy);
            if ((p >> 24) < 128) continue;
            double ox = (xx + 0.5 - fig.w / 2.0) / (fig.w / 2.0),
                   oy = (yy + 0.5 - fig.h / 2.0) / (fig.h / 2.0);
            double f = 1 + 0.35 * (ox * lx + oy * ly);
            uint32_t toward = fig.at(xx + sx, yy + sy);
            bool edge = p != opaque(0x1a1420) && ((toward >> 24) < 128 || toward == opaque(0x1a1420));
            if (edge) f += rim;
            f = std::floor(f * 4 + bayer(x + xx, y + yy) * 0.5) / 4;
            s.albedo.set(x + xx, y + yy, opaque(shade(p, f)));
        }
}

// ---------------------------------------------------------------- props

// A flame: a tongue of three yellows over orange, `h` pixels high, its base
// centred at (x, y); `seed` bends it.
void flame(Scene& s, int x, int y, int w, int h, uint32_t seed) {
    Noise n(seed);
    const uint32_t cols[] = {opaque(0xC8302A), opaque(0xFF9A26), opaque(0xFFDC62), opaque(0xFFF8D0)};
    double lean = (n.unit() - 0.5) * 0.6;
    for (int yy = 0; yy < h; ++yy) {
        double t = double(yy) / h; // 0 at the base
        double half = (w / 2.0) * std::sqrt(1 - t) * (0.8 + 0.3 * std::sin(t * 7 + n.unit()));
        double mid = x + lean * yy * 0.6;
        for (int xx = int(mid - half - 1); xx <= int(mid + half + 1); ++xx) {
            double d = std::abs(xx + 0.5 - mid) / std::max(half, 0.5);
            if (d > 1) continue;
            double heat = (1 - d) * (1 - t * 0.8);
            int ci = heat > 0.6 ? 3 : heat > 0.38 ? 2 : heat > 0.15 ? 1 : 0;
            s.emit.set(xx, y - yy, cols[ci]);
        }
    }
}

// A torch in an iron bracket on the wall, its flame on top at (x, y).
void torch(Scene& s, int x, int y, uint32_t seed) {
    const uint32_t iron = opaque(0x2a2632), ironHi = opaque(0x6e6878), wood = opaque(0x5e3b22),
                   woodHi = opaque(0x8c5a2e);
    fillRect(s.albedo, x - 1, y, 3, 9, wood);
    fillRect(s.albedo, x - 1, y, 1, 9, woodHi);
    fillRect(s.albedo, x - 2, y + 1, 5, 2, iron);
    fillRect(s.albedo, x - 2, y + 1, 5, 1, ironHi);
    fillRect(s.albedo, x - 1, y + 9, 3, 1, iron);
    fillRect(s.albedo, x - 3, y + 6, 7, 1, iron);
    fillRect(s.albedo, x - 3, y + 5, 1, 2, iron);
    fillRect(s.albedo, x + 3, y + 5, 1, 2, iron);
    flame(s, x, y, 5, 9, seed);
    s.lights.push_back({x + 0.5, y - 3.0, 85, 0xFFB060, 1.7, 0.35});
}

// A brazier: a bowl of coals on three legs, a big fire on it.
void brazier(Scene& s, int x, int y, uint32_t seed) {
    const uint32_t iron = opaque(0x2a2632), ironMid = opaque(0x504a5c), ironHi = opaque(0x948c9e),
                   coal = opaque(0xC8302A);
    for (int i = 0; i < 6; ++i) {
        int half = 7 - i / 2;
        fillRect(s.albedo, x - half, y + i, 2 * half + 1, 1, i == 0 ? ironHi : i < 3 ? ironMid : iron);
    }
    fillRect(s.emit, x - 6, y - 1, 13, 1, coal);
    for (int i = 0; i < 12; ++i) {
        s.albedo.set(x - 1 - i / 3, y + 6 + i, iron);
        s.albedo.set(x + 1 + i / 3, y + 6 + i, iron);
        s.albedo.set(x, y + 6 + i, i < 8 ? ironMid : iron);
    }
    fillRect(s.albedo, x - 5, y + 17, 11, 1, iron);
    flame(s, x - 3, y - 1, 7, 12, seed);
    flame(s, x + 3, y - 1, 7, 11, seed + 1);
    flame(s, x, y - 1, 10, 18, seed + 2);
    s.lights.push_back({double(x), y - 8.0, 105, 0xFFA850, 1.35, 0.35});
}

// A stone arch in the wall: blocks around an opening `halfW` wide with a
// round top at `top`, down to `bottom`; the opening is left dark.
void archway(Scene& s, const ArtSource& src, const std::string& pal, int cx, int top, int halfW, int bottom,
             int thick = 6) {
    const std::string tp = "tile_" + pal;
    const uint32_t hi = src.color(tp, '5'), mid = src.color(tp, '4'), lo = src.color(tp, '3'),
                   mortar = src.color(tp, 'K');
    const double oy = top + halfW; // the centre of the round top
    for (int y = top - thick; y <= bottom; ++y)
        for (int x = cx - halfW - thick; x <= cx + halfW + thick; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - oy;
            double r = dy < 0 ? std::hypot(dx, dy) : std::abs(dx);
            if (r < halfW) {
                s.albedo.set(x, y, opaque(0x050408));
                continue;
            }
            if (r >= halfW + thick) continue;
            // Voussoirs around the top, courses of blocks down the jambs.
            bool seam;
            double u = r - halfW; // 0 at the inner edge
            if (dy < 0) {
                double ang = std::atan2(-dy, dx) / M_PI * 11; // eleven blocks
                seam = std::abs(ang - std::round(ang)) < 0.06 * (halfW / (r + 1)) * 3;
            } else {
                int course = int(dy) / 5;
                seam = int(dy) % 5 == 4 || (course % 2 && u > thick / 2.0 - 0.5 && u < thick / 2.0 + 0.5);
            }
            uint32_t c = seam ? mortar : u < 1 ? lo : u < 2 ? hi : mid;
            if (!seam && u >= thick - 1) c = lo;
            s.albedo.set(x, y, c);
        }
}

// Steps going down into an opening, seen from its mouth: each lower step
// nearer and lighter, the far ones lost in the dark.
void stairsDown(Scene& s, const ArtSource& src, const std::string& pal, int cx, int halfW, int bottom,
                int count) {
    const std::string tp = "tile_" + pal;
    const uint32_t edge = src.color(tp, '5'), face = src.color(tp, '3'), dark = src.color(tp, '1');
    int y = bottom;
    for (int i = 0; i < count; ++i) {
        int h = std::max(2, 5 - i);
        double fade = 1.0 - i * 0.75 / count;
        int half = halfW - i / 2;
        fillRect(s.albedo, cx - half, y - h, 2 * half, h, opaque(shade(face, fade)));
        fillRect(s.albedo, cx - half, y - h, 2 * half, 1, opaque(shade(edge, fade)));
        fillRect(s.albedo, cx - half, y - 1, 2 * half, 1, opaque(shade(dark, fade)));
        y -= h;
    }
}

// A figure in the dark: near black, rimmed by a dim light from below.
void silhouette(Scene& s, const Image& fig, int x, int y, uint32_t rim) {
    for (int yy = 0; yy < fig.h; ++yy)
        for (int xx = 0; xx < fig.w; ++xx) {
            if ((fig.at(xx, yy) >> 24) < 128) continue;
            bool edge = (fig.at(xx - 1, yy) >> 24) < 128 || (fig.at(xx + 1, yy) >> 24) < 128 ||
                        (fig.at(xx, yy + 1) >> 24) < 128 || (fig.at(xx, yy - 1) >> 24) < 128;
            double lowness = double(yy) / fig.h;
            uint32_t c = edge && bayer(x + xx, y + yy) < 0.3 + lowness * 0.7 ? rim : 0x0a0608;
            s.emit.set(x + xx, y + yy, opaque(c));
        }
}

// Two red eyes that shine in the dark.
void eyes(Scene& s, int x, int y, int gap) {
    for (int dx : {0, gap}) {
        s.emit.set(x + dx, y, opaque(0xFF5030));
        s.emit.set(x + dx + 1, y, opaque(0xFFC080));
    }
    s.lights.push_back({x + gap / 2.0 + 1, y + 0.5, 22, 0xFF3020, 0.35, 0.6});
}

// A hanging banner of parchment with a rod and golden knobs; it is painted
// already lit, brightest a little above its middle.
void banner(Scene& s, int x, int y, int w, int h, uint32_t seed) {
    Noise n(seed);
    const uint32_t paperHi = 0xF2E4BC, paperMid = 0xE2CE9A, paperLo = 0xC8AE78, burn = 0x8C5A2E,
                   edge = 0x3A2418;
    std::vector<int> left(h), right(h);
    for (int yy = 0; yy < h; ++yy) {
        left[yy] = n.range(0, 3) == 0 ? 1 : 0;
        right[yy] = n.range(0, 3) == 0 ? 1 : 0;
    }
    for (int yy = 0; yy < h; ++yy) {
        int bottomCut = yy >= h - 2 ? n.range(0, 1) : 0;
        for (int xx = left[yy]; xx < w - right[yy]; ++xx) {
            if (bottomCut && (xx + yy) % 3 == 0) continue;
            int fromEdge = std::min({xx - left[yy], w - 1 - right[yy] - xx, h - 1 - yy, yy});
            double ex = std::abs(xx - w / 2.0) / (w / 2.0), ey = std::abs(yy - h * 0.4) / h;
            double lit = 1 - 0.3 * ex * ex - 0.5 * ey * ey;
            double t = bayer(x + xx, y + yy);
            double v = lit + (t - 0.5) * 0.05;
            uint32_t c = v > 0.84 ? paperHi : v > 0.68 ? paperMid : paperLo;
            if (n.range(0, 90) == 0) c = shade(c, 0.9); // fibres
            if (fromEdge == 0)
                c = edge;
            else if (fromEdge == 1 || (fromEdge == 2 && t < 0.5))
                c = burn;
            s.emit.set(x + xx, y + yy, opaque(c));
        }
    }
    // An inked rule inside the rim, with corner dots.
    const uint32_t ink = opaque(0xa07848);
    for (int xx = 5; xx < w - 5; ++xx) {
        s.emit.set(x + xx, y + 4, ink);
        s.emit.set(x + xx, y + h - 5, ink);
    }
    for (int yy = 5; yy < h - 5; ++yy) {
        s.emit.set(x + 4, y + yy, ink);
        s.emit.set(x + w - 5, y + yy, ink);
    }
    for (int cx : {x + 6, x + w - 7})
        for (int cy : {y + 6, y + h - 7})
            s.emit.set(cx, cy, ink);
    // The rod and its knobs.
    fillRect(s.emit, x - 4, y - 3, w + 8, 3, opaque(0x5e3b22));
    fillRect(s.emit, x - 4, y - 3, w + 8, 1, opaque(0x8c5a2e));
    fillRect(s.emit, x - 4, y - 1, w + 8, 1, opaque(0x3a2418));
    for (int kx : {x - 7, x + w + 4}) {
        fillRect(s.emit, kx, y - 4, 3, 5, opaque(0x946414));
        fillRect(s.emit, kx - 1, y - 3, 5, 3, opaque(0xdcae2a));
        s.emit.set(kx, y - 3, opaque(0xfff08c));
    }
}

// A glowing rune on the wall, a small light of its own.
void rune(Scene& s, int x, int y, int kind, uint32_t rgb) {
    static const char* glyphs[][5] = {{"x.x", ".x.", "x.x", ".x.", ".x."},
                                      {"xxx", "x..", "xx.", "x..", "x.."},
                                      {".x.", "xxx", ".x.", "x.x", "x.x"},
                                      {"x..", "xx.", "x.x", "xx.", "x.."}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            if (glyphs[kind % 4][r][c] == 'x') s.emit.set(x + c, y + r, opaque(rgb));
    s.lights.push_back({x + 1.5, y + 2.5, 16, rgb, 0.4, 0.5});
}

Image finish(const Scene& s) {
    return s.render().scaled(2);
}

// A frame enlarged for a scene. The map's light outline, which keeps the
// figures apart from the dark floors, is drawn dark here, against lit walls.
Image render(const ArtSource& src, const std::string& frame, int factor, bool flip = false) {
    Image f = src.render(frame);
    std::map<uint32_t, int> rim;
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x)
            if ((f.at(x, y) >> 24) >= 128 && ((f.at(x - 1, y) >> 24) < 128 || (f.at(x + 1, y) >> 24) < 128 ||
                                              (f.at(x, y - 1) >> 24) < 128 || (f.at(x, y + 1) >> 24) < 128))
                ++rim[f.at(x, y)];
    if (!rim.empty()) {
        auto outline = std::max_element(rim.begin(), rim.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
        for (uint32_t& p : f.px)
            if (p == outline->first) p = opaque(0x1a1420);
    }
    f = enlarge(f, factor);
    return flip ? f.flippedX() : f;
}

// A figure of the map at three times, standing on the floor with its
// shadow under its feet, lit from (lightX, lightY).
void standing(Scene& s, const ArtSource& src, const std::string& frame, int x, int y, double lightX,
              double lightY, bool flip = false, double rim = 0.3) {
    floorShadow(s, x + 24, y + 46, 17, 4);
    figure(s, render(src, frame, 3, flip), x, y, lightX, lightY, rim);
}

// A sword standing point down in the floor at (x, y), drawn upright in
// the main palette.
void plantedSword(Scene& s, const ArtSource& src, int x, int y) {
    static const char* rows[] = {
        "...kkk...", "..kyYyk..", "..kuyuk..", "...knk...", "...kok...", "...knk...", "...kok...",
        ".kkkkkkk.", "kyYyyyyuk", ".kkuuukk.", "...k7k...", "..k676k..", "..k676k..", "..k676k..",
        "..k576k..", "..k576k..", "..k576k..", "..k575k..", "..k575k..", "..k575k..", "..k565k..",
        "..k565k..", "..k464k..", "..k454k..", "..k454k..",
    };
    const int n = int(sizeof rows / sizeof *rows);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < 9; ++c)
            if (rows[r][c] != '.') s.albedo.set(x - 4 + c, y - n + r, src.color("main", rows[r][c]));
    // Where the blade enters, cracked stone.
    for (int dx : {-4, -3, 3, 4, -2, 2})
        s.albedo.set(x + dx, y + (std::abs(dx) > 2 ? 0 : 1), opaque(0x120a0c));
}

// A spark with a dithered halo, on a picture at half size.
void spark(Image& low, int x, int y, int size, uint32_t rgb) {
    const double r = 1.5 + size * 1.2;
    for (int yy = int(y - r); yy <= int(y + r); ++yy)
        for (int xx = int(x - r); xx <= int(x + r); ++xx) {
            double d = std::hypot(xx - x, yy - y) / r;
            if (d < 1 && (1 - d) * 0.7 > bayer(xx, yy)) low.set(xx, yy, (0x60u << 24) | rgb);
        }
    low.set(x, y, opaque(0xFFFFFF));
    for (int k = 1; k <= size; ++k) {
        uint32_t c = opaque(k == size ? shade(rgb, 0.8) : rgb);
        low.set(x - k, y, c);
        low.set(x + k, y, c);
        low.set(x, y - k, c);
        low.set(x, y + k, c);
    }
}

} // namespace

// ---------------------------------------------------------------- screens

// The title: a hall with the fighter at the left and the beast at the
// right, both lit by braziers, and the parchment banner between them that
// the dark menu items stand on.
Image mainMenuBg(const ArtSource& src) {
    Scene s;
    s.ambientRgb = 0x6078C8;
    room(s, src, "blue", 128, 11);
    torch(s, 32, 82, 3);
    torch(s, LW - 33, 82, 5);
    standing(s, src, "fighter_long_sword", 6, 103, 32, 70);
    standing(s, src, "minotaur_axe", LW - 54, 102, LW - 33, 70, true);
    banner(s, 59, 65, 122, 90, 5);
    return finish(s);
}

// The intro: the sealed gate of the old fortress, stairs going down into
// the dark where the beast's eyes shine, braziers on either side.
Image introScreen(const ArtSource& src) {
    Scene s;
    room(s, src, "brown", 120, 21);
    archway(s, src, "brown", LW / 2, 30, 34, 119, 8);
    stairsDown(s, src, "brown", LW / 2, 34, 120, 9);
    silhouette(s, render(src, "minotaur", 3), LW / 2 - 25, 52, 0x5a1a14);
    eyes(s, LW / 2 - 4, 62, 6);
    brazier(s, LW / 2 - 62, 98, 11);
    brazier(s, LW / 2 + 62, 98, 12);
    // The story is read over the whole picture: the fires light the gate,
    // the rest of the hall stays dark.
    s.ambient = 0.12;
    for (Light& l : s.lights)
        if (l.radius == 105) l.radius = 92, l.power = 1.2;
    s.lights.push_back({LW / 2.0, 75, 40, 0xC02818, 0.3, 0.2}); // the red glow from below
    return finish(s);
}

// The fighter's story: at the opened fortress gate, cold air from below.
Image knightEntry(const ArtSource& src) {
    Scene s;
    room(s, src, "blue", 122, 31);
    archway(s, src, "blue", 160, 36, 30, 121, 7);
    stairsDown(s, src, "blue", 160, 30, 122, 8);
    figure(s, render(src, "tapestry0", 2), 70, 34, 40, 60);
    torch(s, 40, 56, 15);
    torch(s, 112, 56, 16);
    s.lights.push_back({160, 112, 64, 0x6890D0, 0.9, 0.35}); // cold air from below
    standing(s, src, "fighter_long_sword", 52, 102, 40, 70);
    return finish(s);
}

// The wizard's story: a stairway of glowing runes, the staff alight.
Image wizardEntry(const ArtSource& src) {
    Scene s;
    s.ambientRgb = 0x7060B0;
    s.ambient = 0.2;
    room(s, src, "green", 122, 41);
    archway(s, src, "green", 158, 34, 32, 121, 7);
    stairsDown(s, src, "green", 158, 32, 122, 9);
    const uint32_t runeCol[] = {0x7CE0F0, 0xCA92F2};
    int k = 0;
    for (int y : {58, 74, 90, 106})
        for (int x : {121, 192})
            rune(s, x, y, k, runeCol[k % 2]), ++k;
    s.lights.push_back({158, 118, 40, 0x7CE0F0, 0.6, 0.3}); // more runes below
    standing(s, src, "wizard_staff", 42, 102, 80, 100);
    // The staff's tip burns with a cold light.
    flame(s, 82, 112, 4, 6, 3);
    s.lights.push_back({82, 108, 60, 0x82BAF8, 0.9, 0.5});
    torch(s, 20, 50, 17);
    torch(s, LW - 14, 50, 18);
    return finish(s);
}

// The thief's story: gold and chests past a rotten gate, a lantern's light.
Image thiefEntry(const ArtSource& src) {
    Scene s;
    room(s, src, "brown", 118, 51);
    archway(s, src, "brown", 58, 40, 24, 117, 6);
    // The rotten gate, fallen open: planks hanging in the arch.
    for (int i = 0; i < 5; ++i)
        fillRect(s.albedo, 38 + i * 5 + (i % 2), 58 + (i * 7) % 13, 3, 50 - (i * 9) % 17,
                 opaque(i % 2 ? 0x3a2418 : 0x5e3b22));
    Noise n(5);
    // Heaps of coins, glinting in the lantern's light.
    std::vector<std::pair<int, int>> coins;
    for (int h = 0; h < 3; ++h) {
        int hx = 146 + h * 30, hy = 146 - h % 2 * 3, hw = 16 + h * 3;
        for (int yy = 0; yy < 11; ++yy)
            for (int xx = -hw; xx <= hw; ++xx) {
                if (std::abs(xx) > hw * std::sqrt(1 - yy / 11.0)) continue;
                uint32_t c = n.range(0, 5) == 0 ? 0xfff08c : n.range(0, 2) ? 0xdcae2a : 0x946414;
                s.albedo.set(hx + xx, hy - yy, opaque(c));
                coins.push_back({hx + xx, hy - yy});
            }
    }
    figure(s, render(src, "chest", 2), 160, 112, 130, 120);
    figure(s, render(src, "chest", 2), 200, 116, 130, 120);
    for (int i = 0; i < 12; ++i) {
        auto [gx, gy] = coins[size_t(n.range(0, int(coins.size()) - 1))];
        s.emit.set(gx, gy, opaque(0xFFFFF0));
    }
    torch(s, 172, 60, 19);
    // A shuttered lantern on the floor.
    const uint32_t iron = opaque(0x2a2632);
    fillRect(s.albedo, 124, 134, 9, 12, iron);
    fillRect(s.emit, 126, 136, 5, 8, opaque(0xFFC060));
    fillRect(s.emit, 127, 137, 3, 5, opaque(0xFFF0B0));
    fillRect(s.albedo, 126, 131, 5, 3, iron);
    fillRect(s.albedo, 123, 146, 11, 1, iron);
    s.lights.push_back({128.5, 140, 95, 0xFFB868, 1.6, 0.4});
    standing(s, src, "cloaked_thief_dagger", 76, 102, 128, 140, false, 0.5);
    return finish(s);
}

// Game over: through a grate in the vault's ceiling a pale shaft falls on
// the fallen hero's sword, planted by the bones and the dropped helm; the
// red torches gutter far off.
Image deathScreen(const ArtSource& src) {
    Scene s;
    s.ambient = 0.2;
    s.ambientRgb = 0x8070A0;
    room(s, src, "red", 92, 61);
    const int cx = LW / 2;
    Light shaft{double(cx), -40, 175, 0xC0D0D8, 1.0, 0.3};
    shaft.dirY = 1;
    shaft.cone = 0.975;
    s.lights.push_back(shaft);
    Light pool{double(cx), 96, 50, 0xC8D4DC, 1.2, 0};
    pool.squash = 2.6;
    s.lights.push_back(pool);
    // The grate's bars, dark against the light at the top.
    for (int x = cx - 9; x <= cx + 9; x += 3)
        fillRect(s.albedo, x, 0, 1, 4, opaque(0x1c0c0e));
    fillRect(s.albedo, cx - 10, 4, 21, 1, opaque(0x1c0c0e));
    floorShadow(s, cx + 2, 98, 28, 5, 0.35);
    figure(s, render(src, "floor_blood2", 2), cx - 34, 86, cx, 50);
    figure(s, render(src, "floor_skeleton", 3), cx - 2, 74, cx, 50);
    figure(s, render(src, "helm", 2), cx - 30, 80, cx, 50);
    plantedSword(s, src, cx - 4, 92);
    figure(s, render(src, "wall_skeleton", 2), 18, 34, 50, 40);
    figure(s, render(src, "wall_skeleton", 2, true), LW - 50, 34, LW - 50, 40);
    torch(s, 58, 44, 23);
    torch(s, LW - 59, 44, 24);
    for (Light& l : s.lights)
        if (l.radius == 85) l.power = 1.0, l.radius = 60;
    return finish(s);
}

// ---------------------------------------------------------------- vortex

Image vortexLights() {
    // Sparks along three arms, at half size and doubled like the scenes.
    Image low(LW, LH);
    Noise n(77);
    const double cx = LW / 2.0, cy = LH / 2.0;
    for (int i = 0; i < 220; ++i) {
        double t = n.unit();
        double arm = n.range(0, 2) * 2 * M_PI / 3;
        double ang = arm + t * 2.6 * M_PI + (n.unit() - 0.5) * 0.5;
        double r = 15 + t * 115;
        double x = cx + std::cos(ang) * r, y = cy + std::sin(ang) * r * 0.9;
        uint32_t col = n.range(0, 2) == 0 ? 0xFFF08C : n.range(0, 1) ? 0xCA92F2 : 0x82BAF8;
        spark(low, int(x), int(y), n.range(0, 2), col);
    }
    return low.scaled(2);
}

Image vortexFigure(const ArtSource& src) {
    // The defeated boss, turned and shrunk into the vortex by the screen:
    // enlarged by pixel-art scaling in a dithered red glow, at half size.
    Image low(155, 120);
    const double cx = 77.5, cy = 60;
    for (int y = 0; y < low.h; ++y)
        for (int x = 0; x < low.w; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / 46;
            if (d >= 1) continue;
            double f = (1 - d) * (1 - d);
            if (f * 1.6 > bayer(x, y))
                low.set(x, y, f > 0.45 ? 0x90E05038 : f > 0.2 ? 0x70C8302A : 0x50761A1E);
        }
    low.over(enlarge(src.render("minotaur_axe"), 4), int(cx) - 32, int(cy) - 32);
    return low.scaled(2);
}

Image credits(const ArtSource& src, const Fonts& f, const Image& logoImg) {
    // A dim hall between two torches, dark enough behind the text.
    Scene s;
    s.ambient = 0.07;
    room(s, src, "green", 136, 81);
    torch(s, 14, 44, 25);
    torch(s, LW - 15, 44, 26);
    for (Light& l : s.lights)
        l.radius = 56;
    Canvas c(W, H);
    c.blit(finish(s), 0, 0);
    // On a screen under 400 pixels high the screen raises the picture by 11,
    // so nothing stands in its top 11 rows.
    c.blit(logoImg, (W - logoImg.w) / 2, 12);
    TextStyle head = style(f.display, 26, 0xFFFFCD55, Align::CENTER, 0xFF2E170F);
    TextStyle body = style(f.text, 13, 0xFFE8E4EE, Align::CENTER);
    double y = 120;
    auto block = [&](const std::string& h, const std::string& b) {
        y += c.text(h, 40, y, W - 80, head) - 2;
        y += c.text(b, 40, y, W - 80, body) + 8;
    };
    block("Game, code, pictures and sound", "made by the Duvessa team");
    block("Fonts", "Blankenburg and Anonymous Pro, both under the SIL Open Font License");
    block("Thank you for playing", "");
    c.text("Tap or press a key to return", 40, H - 26, W - 80, style(f.text, 12, 0xFFA0A0A0, Align::CENTER));
    const char* heroes[] = {"fighter_long_sword", "wizard_staff", "thief_dagger"};
    Image row(3 * 20, 16);
    for (int i = 0; i < 3; ++i)
        row.over(src.render(heroes[i]), i * 20, 0);
    c.blit(row, 20, H - 56, 2);
    Image mons(3 * 20, 16);
    const char* monsters[] = {"kobold_spear", "spider_red", "minotaur_axe"};
    for (int i = 0; i < 3; ++i)
        mons.over(src.render(monsters[i]).flippedX(), i * 20, 0);
    c.blit(mons, W - 20 - 120, H - 56, 2);
    return c.image();
}

} // namespace art
