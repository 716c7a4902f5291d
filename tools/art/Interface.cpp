// The interface pictures and the vortex as pixel art: each is painted at half
// the screen's resolution, one palette letter an art pixel, and doubled. Soft
// light falls in steps, blended by an ordered dither where two steps meet,
// never by a smooth gradient.
#include "Interface.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace art {

namespace {

// The letter of a ramp (the first at t = 0, the last at t = 1) at t in
// [0, 1]: the ramp's letters lie in even bands, and only a strip of `soft`
// of a band's width where two bands meet is dithered.
char ramp(const std::string& letters, double t, int x, int y, double soft = 0.35) {
    const int n = int(letters.size());
    const double v = std::clamp(t, 0.0, 1.0) * n - 0.5;
    const int i = int(std::floor(v));
    const double f = std::clamp((v - i - 0.5) / soft + 0.5, 0.0, 1.0);
    return letters[size_t(std::clamp(f > bayer(x, y) ? i + 1 : i, 0, n - 1))];
}

// How deep the corner of a box with the rounding `cut` is cut on its d-th
// row from the top or bottom.
int cornerInset(int cut, int d) {
    static const int steps[][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 1, 0, 0}, {3, 1, 1, 0}, {4, 2, 1, 1}};
    cut = std::clamp(cut, 0, 4);
    return d < 4 ? steps[cut][d] : 0;
}

// Whether (x, y) lies in the box at (bx, by), bw x bh, with rounded corners.
bool inBox(int x, int y, int bx, int by, int bw, int bh, int cut) {
    if (y < by || y >= by + bh) return false;
    const int r = y - by, inset = cornerInset(cut, std::min(r, bh - 1 - r));
    return x >= bx + inset && x < bx + bw - inset;
}

// A half-resolution picture as palette letters; '.' is transparent.
class Pixels {
public:
    Pixels(const ArtSource& src, std::string palette, int width, int height)
        : w(width), h(height), _src(src), _pal(std::move(palette)), _cells(size_t(width) * height, '.') {}

    char at(int x, int y) const { return contains(x, y) ? _cells[size_t(y) * w + x] : '.'; }
    void set(int x, int y, char c) {
        if (contains(x, y)) _cells[size_t(y) * w + x] = c;
    }
    // Replaces each letter found in `from` by the letter at the same place
    // in `to` (one step along a ramp).
    void shift(int x, int y, const std::string& from, const std::string& to) {
        const size_t i = from.find(at(x, y));
        if (i != std::string::npos) set(x, y, to[i]);
    }
    Image image() const {
        Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.set(x, y, _src.color(_pal, _cells[size_t(y) * w + x]));
        return img;
    }

    const int w, h;

private:
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    const ArtSource& _src;
    std::string _pal;
    std::vector<char> _cells;
};

// A metal plate filling the picture: a black rim, a band of metal `band`
// pixels wide, bevelled in light from the top left, and when `lip`, a recess
// whose top and left walls lie in shadow. `inside` paints the rest.
template <class Inside> void metalPlate(Pixels& p, int band, bool lip, int cut, Inside inside) {
    const int w = p.w, h = p.h;
    const int in = 1 + band + (lip ? 1 : 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inBox(x, y, 0, 0, w, h, cut)) continue;
            // The upper left half of the plate faces the light.
            const bool lit = x * h + y * w < w * h - (w + h) / 2;
            char c;
            if (!inBox(x, y, 1, 1, w - 2, h - 2, cut - 1))
                c = 'x';
            else if (!inBox(x, y, 1 + band, 1 + band, w - 2 - 2 * band, h - 2 - 2 * band, cut - 1)) {
                const bool outer = !inBox(x, y, 2, 2, w - 4, h - 4, cut - 1);
                c = outer ? (lit ? '6' : '3') : (lit ? '5' : '4');
            } else if (lip && !inBox(x, y, in, in, w - 2 * in, h - 2 * in, cut - 2))
                c = lit ? 'x' : '2';
            else
                c = inside(x, y);
            p.set(x, y, c);
        }
}

// A square face of the HUD: a flat recess in `floor`, with the lip's shadow
// in `shade` along its top and left.
Image framedPlate(const ArtSource& src, char floor, char shade) {
    Pixels p(src, "ui", 32, 32);
    metalPlate(p, 2, true, 3, [&](int x, int y) { return x == 4 || y == 4 ? shade : floor; });
    return doubled(p.image(), 64, 64);
}

// Leather: the letter for the d-th pixel across a strap `span` pixels wide,
// `along` pixels along it: dark at its edges, a row of stitches two pixels
// in from each, flat brown between with a few darker flecks of grain.
char leatherAt(int d, int span, int along, Noise& grain) {
    const int e = std::min(d, span - 1 - d);
    if (e == 0) return 'b';
    if (e == 1) return 'L';
    if (e == 2) return along % 3 != 2 ? 'O' : 'L';
    return grain.range(0, 29) == 0 ? 'L' : 'n';
}

// A rivet on a rail, lit from the top left, its shadow to the bottom right.
// `across` turns it for a rail that runs down the picture.
void rivet(Pixels& p, int x, int y, bool across) {
    p.set(x, y, '7');
    p.set(x + 1, y, '6');
    p.set(x, y + 1, '6');
    p.set(x + 1, y + 1, '3');
    p.set(across ? x + 2 : x, across ? y : y + 2, 'k');
    p.set(x + 2 - (across ? 0 : 1), y + 1 + (across ? 0 : 1), 'k');
}

// The ragged, scorched sheet of paper over the whole picture.
Pixels paperPixels(const ArtSource& src, int w, int h, uint32_t seed) {
    Pixels p(src, "ui", w, h);
    Noise n(seed);
    // How far each edge lies in at every step along it: a random walk of
    // zero to two pixels.
    auto edge = [&](int len) {
        std::vector<int> v(size_t(std::max(len, 0)));
        int cur = 1;
        for (int& e : v) {
            int r = n.range(0, 5);
            if (r == 0 && cur > 0) --cur;
            if (r == 1 && cur < 2) ++cur;
            e = cur;
        }
        return v;
    };
    const std::vector<int> top = edge(w), bottom = edge(w), left = edge(h), right = edge(h);
    const int corner = 4;
    // Low-frequency value noise: random values on a coarse grid, blended.
    const int cell = 14, gw = w / cell + 2, gh = h / cell + 2;
    std::vector<double> grid(size_t(gw) * gh);
    for (double& g : grid)
        g = n.unit();
    auto mottle = [&](int x, int y) {
        const double gx = double(x) / cell, gy = double(y) / cell;
        const int ix = int(gx), iy = int(gy);
        const double fx = gx - ix, fy = gy - iy;
        auto at = [&](int i, int j) { return grid[size_t(j) * gw + i]; };
        return (at(ix, iy) * (1 - fx) + at(ix + 1, iy) * fx) * (1 - fy) +
               (at(ix, iy + 1) * (1 - fx) + at(ix + 1, iy + 1) * fx) * fy;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = std::min(x - left[y], w - 1 - x - right[y]);
            const int dy = std::min(y - top[x], h - 1 - y - bottom[x]);
            int d = std::min(dx, dy);
            if (dx < corner && dy < corner)
                d = std::min(d, int(std::floor(corner - std::hypot(corner - dx, corner - dy) + 0.5)));
            if (d < 0) continue;
            char c;
            if (d == 0)
                c = 'E';
            else if (d == 1)
                c = 'V';
            else if (d == 2)
                c = 'v';
            else if (d < 5)
                c = ramp("v0", (d - 2) / 3.0, x, y);
            else {
                // Mid tone, shaded towards the rim and mottled with lighter
                // patches.
                const double rim = std::min(1.0, (d - 5) / 10.0);
                c = ramp("098", rim * 0.45 + mottle(x, y) * 0.5, x, y, 0.5);
            }
            p.set(x, y, c);
        }
    // Fibres: short streaks a step darker.
    for (int i = 0; i < w * h / 40; ++i) {
        const int fx = n.range(0, w - 1), fy = n.range(0, h - 1), len = n.range(1, 3);
        for (int k = 0; k < len; ++k)
            p.shift(fx + k, fy, "890", "90v");
    }
    return p;
}

} // namespace

Image doubled(const Image& low, int w, int h) {
    return low.scaled(2).crop(0, 0, w, h);
}

// ---------------------------------------------------------------- logo

Image logoPicture(const ArtSource& src, const Fonts& f) {
    // The word is laid out at half size, its coverage cut to whole pixels
    // and then painted: gold lit from above in steps, a lit top edge, a red
    // and then a black rim and a drop shadow, over a rule with a jewel.
    const int W = 173, H = 55;
    Canvas c(W, H);
    TextStyle st;
    st.family = f.display;
    st.px = 48;
    st.align = Align::CENTER;
    const double tw = c.textWidth("Duvessa", st);
    if (tw > 162) st.px *= 162 / tw;
    const double th = c.textHeight("Duvessa", W, st);
    c.textPath("Duvessa", 0, (H - th) / 2 - 3, W, st);
    c.setColor(0xFFFFFFFF);
    cairo_fill(c.cr());
    const Image cover = c.image();
    auto glyph = [&](int x, int y) { return (cover.at(x, y) >> 24) >= 128; };
    auto near = [&](int x, int y, auto&& inside) {
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox)
                if (inside(x + ox, y + oy)) return true;
        return false;
    };
    int top = H, bottom = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (glyph(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    auto redRim = [&](int x, int y) { return !glyph(x, y) && near(x, y, glyph); };
    auto solid = [&](int x, int y) { return glyph(x, y) || redRim(x, y); };
    auto blackRim = [&](int x, int y) { return !solid(x, y) && near(x, y, solid); };
    Pixels p(src, "ui", W, H);
    const int ry = std::min(H - 4, bottom + 4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            char ch = '.';
            if (glyph(x, y))
                ch =
                    !glyph(x, y - 1) ? 'Y' : ramp("FFyyu", double(y - top) / std::max(1, bottom - top), x, y);
            else if (redRim(x, y))
                ch = 'r';
            else if (blackRim(x, y))
                ch = 'x';
            else if (y == ry && ((x >= 30 && x < 76) || (x >= 97 && x < 143)))
                ch = 'y';
            else if (solid(x - 1, y - 2) || blackRim(x - 1, y - 2) ||
                     (y == ry + 1 && ((x >= 31 && x < 77) || (x >= 98 && x < 144))))
                ch = 'w';
            p.set(x, y, ch);
        }
    // The jewel between the rules: a diamond with a gold rim and a glint.
    const int jx = 86;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const int d = std::abs(dx) + std::abs(dy);
            if (d <= 3) p.set(jx + dx, ry + dy, d == 3 ? 'y' : (dx < 0 && dy < 0) || d == 0 ? 'e' : 'R');
        }
    p.set(jx - 1, ry - 1, 'Y');
    return doubled(p.image(), 345, 110);
}

// ---------------------------------------------------------------- plates

Image infoPlate(const ArtSource& src) {
    return framedPlate(src, 'd', 'B');
}

Image buttonFace(const ArtSource& src) {
    return framedPlate(src, 'Z', 'z');
}

Image startButton(const ArtSource& src) {
    // Red enamel in a gold rim: a glint along the top, deeper red below.
    const int W = 45, H = 13;
    Pixels p(src, "ui", W, H);
    const char rows[] = "eRRHHHrrQ";
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!inBox(x, y, 0, 0, W, H, 2)) continue;
            const bool lit = y < H / 2;
            char c;
            if (!inBox(x, y, 1, 1, W - 2, H - 2, 2))
                c = 'x';
            else if (!inBox(x, y, 2, 2, W - 4, H - 4, 1))
                c = lit ? 'y' : 'u';
            else
                c = rows[y - 2] == 'e' && (x < 4 || x >= W - 4) ? 'R' : rows[y - 2];
            p.set(x, y, c);
        }
    return doubled(p.image(), 90, 26);
}

Image buttonBg(const ArtSource& src) {
    const int W = 45, H = 13;
    Pixels p(src, "ui", W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (inBox(x, y, 0, 0, W, H, 2)) p.set(x, y, inBox(x, y, 1, 1, W - 2, H - 2, 2) ? 'z' : 'u');
    return doubled(p.image(), 90, 26);
}

// ---------------------------------------------------------------- paper, leather and belts

Image paperPicture(const ArtSource& src, int w, int h, uint32_t seed) {
    return doubled(paperPixels(src, (w + 1) / 2, (h + 1) / 2, seed).image(), w, h);
}

Image inventoryBox(const ArtSource& src) {
    // A leather pad, lighter at the top, with stitching around its edge.
    const int W = 78, H = 101;
    Pixels p(src, "ui", W, H);
    Noise grain(17);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!inBox(x, y, 0, 0, W, H, 3)) continue;
            char c;
            if (!inBox(x, y, 1, 1, W - 2, H - 2, 2))
                c = 'x';
            else if (inBox(x, y, 3, 3, W - 6, H - 6, 2) && !inBox(x, y, 4, 4, W - 8, H - 8, 1)) {
                const bool across = y == 3 || y == H - 4;
                c = (across ? x : y) % 3 != 2 ? 'O' : 'L';
            } else {
                c = ramp("nnL", (y - 1) / double(H - 3), x, y, 0.5);
                if (grain.range(0, 29) == 0) c = c == 'n' ? 'L' : 'b';
            }
            p.set(x, y, c);
        }
    return doubled(p.image(), 155, 202);
}

Image beltHorizontal(const ArtSource& src) {
    // A riveted rail over a leather strap.
    const int W = 170, H = 19, RAIL = 6;
    Pixels p(src, "ui", W, H);
    Noise grain(23);
    const char rail[] = "x6543x";
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            p.set(x, y, y < RAIL ? rail[y] : leatherAt(y - RAIL, H - RAIL, x, grain));
    for (int x = 5; x < W - 2; x += 11)
        rivet(p, x, 2, true);
    return doubled(p.image(), 340, 37);
}

Image beltVertical(const ArtSource& src, bool withLeather) {
    // A rail down each side; between them leather, or dark metal.
    const int W = 36, H = 160, RAIL = 5, IN = W - 2 * RAIL;
    Pixels p(src, "ui", W, H);
    Noise grain(29);
    const char rail[] = "x654x";
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            char c;
            if (x < RAIL)
                c = rail[x];
            else if (x >= W - RAIL)
                c = rail[x - (W - RAIL)];
            else if (withLeather)
                c = leatherAt(x - RAIL, IN, y, grain);
            else {
                const double t = 1 - std::abs(x - RAIL - (IN - 1) / 2.0) / (IN / 2.0);
                c = x == RAIL ? 'x' : ramp("zZj", t * 1.2, x, y);
            }
            p.set(x, y, c);
        }
    for (int y = 5; y < H - 2; y += 12) {
        rivet(p, 1, y, false);
        rivet(p, W - RAIL + 1, y, false);
    }
    return doubled(p.image(), 71, 320);
}

// ---------------------------------------------------------------- portraits

Image portraitPlate(const ArtSource& src, const Image& figure) {
    // A narrow metal frame round a night-blue backdrop lit behind the head;
    // the figure's head and body at four times, cut off by the frame.
    Pixels p(src, "ui", 32, 32);
    metalPlate(p, 1, false, 3, [&](int x, int y) {
        const double r = std::hypot(x - 15.5, (y - 12.5) * 0.9) / 17.0;
        return ramp("NUXJ", r, x, y);
    });
    Image low = p.image();
    const Image fig = figure.crop(2, 0, 12, 14).scaled(2);
    for (int y = 0; y < fig.h; ++y)
        for (int x = 0; x < fig.w; ++x) {
            const int tx = x + 4, ty = y + 3;
            if (inBox(tx, ty, 2, 2, 28, 28, 2) && (fig.at(x, y) >> 24)) low.set(tx, ty, fig.at(x, y));
        }
    return doubled(low, 64, 64);
}

Image portraitPaper(const ArtSource& src, const Image& figure) {
    // Paper darkened in steps round the figure, which stands at six times.
    Pixels p = paperPixels(src, 50, 50, 3);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const double t = 1 - std::hypot(x - 24.5, y - 25.5) / 22.0;
            if (t * 0.9 > bayer(x, y)) p.shift(x, y, "890", "90v");
        }
    Image low = p.image();
    low.over(figure.scaled(3), 1, 1);
    return doubled(low, 100, 100);
}

// ---------------------------------------------------------------- vortex

Image vortexSpiral(const ArtSource& src) {
    // A violet disc with four striped arms winding into a bright eye. Each
    // arm is a band that widens outwards, lighter along its middle, and
    // dims as it nears the disc's dark rim.
    const int W = 190, H = 110;
    const double cx = W / 2.0, cy = H / 2.0, R = H / 2.0 - 1;
    // The arms turn 1.6 times from the eye to the rim: radially they lie
    // `pitch` pixels apart per radian.
    const double turns = 3.2 * M_PI, pitch = R * 0.95 / turns;
    // Each arm's ramp from dim to bright: violet, teal, lilac and red.
    const char* arms[] = {"3456", "289a", "4567", "2bcd"};
    Pixels p(src, "vortex", W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy), t = r / R;
            if (t > 1 || (t > 0.94 && (t - 0.94) / 0.06 > bayer(x, y))) continue;
            char c = t < 0.35 ? ramp("0123", t / 0.35, x, y) : ramp("3221", (t - 0.35) / 0.65, x, y);
            const double s = r / (R * 0.95), angle = std::atan2(dy, dx);
            for (int a = 0; a < 4; ++a) {
                const double off = std::remainder(angle - a * M_PI / 2 - s * turns, 2 * M_PI);
                const double half = 0.6 + s * 2.2, dist = std::abs(off) * pitch;
                if (s < 0.08 || s > 1 || dist > half) continue;
                // Bright near the eye, dimmer outwards, lightest along the middle.
                const double light = 1.0 - s * 0.85 + (dist < half * 0.4 ? 0.25 : 0);
                c = ramp(arms[a], light, x, y);
            }
            // The eye: white at its heart in rings of gold light.
            if (r < 2.5)
                c = 'h';
            else if (r < 4.5)
                c = 'g';
            else if (r < 7)
                c = 'f';
            else if (r < 10 && bayer(x, y) < 0.5)
                c = 'e';
            p.set(x, y, c);
        }
    return doubled(p.image(), 380, 220);
}

} // namespace art
