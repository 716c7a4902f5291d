// The pictures made by code. Scenes are built at half resolution from the
// same tiles and figures as the map and doubled without smoothing, so the
// backgrounds share the look of play; paper, metal, light and text are drawn
// at full resolution over them.
#include "Baked.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace art {

namespace {

constexpr int W = 480, H = 320;

Baked picture(const std::string& cls, Image img) {
    Baked b;
    b.cls = cls;
    b.img = std::move(img);
    return b;
}

// A wall of the given tile palette at half resolution, rows of random wall
// variants, with a floor strip along the bottom.
Image dungeonScene(const ArtSource& src, const std::string& pal, int floorRows, uint32_t seed) {
    Image low(W / 2, H / 2);
    Noise n(seed);
    int cols = low.w / 16, rows = low.h / 16;
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < cols; ++tx) {
            std::string t = ty >= rows - floorRows ? "floor0" : "wall" + std::to_string(n.range(1, 3));
            low.over(src.render(pal + "_" + t), tx * 16, ty * 16);
        }
    return low;
}

void vignette(Canvas& c, double inner, double strength) {
    cairo_pattern_t* p = cairo_pattern_create_radial(W / 2.0, H / 2.0, inner, W / 2.0, H / 2.0, W * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
    cairo_set_source(c.cr(), p);
    cairo_paint(c.cr());
    cairo_pattern_destroy(p);
}

void veil(Canvas& c, double alpha) {
    cairo_set_source_rgba(c.cr(), 0, 0, 0, alpha);
    cairo_paint(c.cr());
}

void glow(Canvas& c, double x, double y, double r, uint32_t rgb, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    double R = ((rgb >> 16) & 255) / 255.0, G = ((rgb >> 8) & 255) / 255.0, B = (rgb & 255) / 255.0;
    cairo_pattern_add_color_stop_rgba(p, 0, R, G, B, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, R, G, B, 0);
    cairo_set_source(c.cr(), p);
    cairo_arc(c.cr(), x, y, r, 0, 2 * M_PI);
    cairo_fill(c.cr());
    cairo_pattern_destroy(p);
}

// A torch on a wall bracket, drawn at half resolution into the low scene.
void torch(Image& low, int x, int y) {
    static const char* rows[] = {
        "..F..", ".FfF.", ".fFf.", "KfYfK", ".KFK.", ".KnK.", "KnnnK", ".KnK.", ".KnK.", "..K..",
    };
    const uint32_t col[] = {0, 0xFF120E16, 0xFFFF9A26, 0xFFFFDC62, 0xFFFFF08C, 0xFF5E3B22};
    for (int r = 0; r < 10; ++r)
        for (int i = 0; i < 5; ++i) {
            char ch = rows[r][i];
            uint32_t c = ch == 'K'   ? col[1]
                         : ch == 'f' ? col[2]
                         : ch == 'F' ? col[3]
                         : ch == 'Y' ? col[4]
                         : ch == 'n' ? col[5]
                                     : 0;
            if (c) low.set(x + i, y + r, c);
        }
}

// Paper: a warm sheet with darker fibres, a scorched ragged rim and soft
// corners.
void paper(Canvas& c, double x, double y, double w, double h, uint32_t seed) {
    cairo_t* cr = c.cr();
    Noise n(seed);
    // The ragged outline: points along each edge with small random offsets.
    std::vector<std::pair<double, double>> pts;
    int steps = int((w + h) / 6);
    auto jitter = [&] { return (n.unit() - 0.5) * 3.0; };
    for (int i = 0; i < steps; ++i)
        pts.push_back({x + 4 + (w - 8) * i / steps, y + 2 + jitter()});
    for (int i = 0; i < steps; ++i)
        pts.push_back({x + w - 2 + jitter(), y + 4 + (h - 8) * i / steps});
    for (int i = 0; i < steps; ++i)
        pts.push_back({x + w - 4 - (w - 8) * i / steps, y + h - 2 + jitter()});
    for (int i = 0; i < steps; ++i)
        pts.push_back({x + 2 + jitter(), y + h - 4 - (h - 8) * i / steps});
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].first, pts[0].second);
        for (auto& p : pts)
            cairo_line_to(cr, p.first, p.second);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    outline();
    cairo_pattern_t* p =
        cairo_pattern_create_radial(x + w / 2, y + h / 2, 0, x + w / 2, y + h / 2, std::max(w, h) * 0.65);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 0.86, 0.68);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 0.85, 0.75, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.40, 0.25);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_clip(cr);
    for (int i = 0; i < int(w * h / 90); ++i) {
        double fx = x + n.unit() * w, fy = y + n.unit() * h;
        cairo_set_source_rgba(cr, 0.45, 0.32, 0.18, 0.08 + n.unit() * 0.08);
        cairo_rectangle(cr, fx, fy, 1 + n.unit() * 3, 1);
        cairo_fill(cr);
    }
    // The scorched rim, inside the clip so only its inner half shows.
    outline();
    cairo_set_source_rgba(cr, 0.42, 0.25, 0.10, 0.55);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    outline();
    cairo_set_source_rgba(cr, 0.25, 0.13, 0.05, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
}

// A riveted metal frame around a recessed dark inside.
void metalFrame(Canvas& c, double x, double y, double w, double h, double border, double r,
                uint32_t inner = 0xFF1E1B24) {
    cairo_t* cr = c.cr();
    c.roundRect(x, y, w, h, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.73, 0.78);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.45, 0.43, 0.50);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.23, 0.29);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    c.roundRect(x + 0.5, y + 0.5, w - 1, h - 1, r);
    c.setColor(0xFF120E16);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    c.roundRect(x + border, y + border, w - 2 * border, h - 2 * border, std::max(1.0, r - border));
    c.setColor(inner);
    cairo_fill_preserve(cr);
    c.setColor(0xFF0A080E);
    cairo_stroke(cr);
    for (double rx : {x + border / 2, x + w - border / 2})
        for (double ry : {y + border / 2, y + h - border / 2}) {
            c.setColor(0xFF2A2632);
            cairo_arc(cr, rx, ry, 1.6, 0, 2 * M_PI);
            cairo_fill(cr);
            c.setColor(0xFFE8E4EE);
            cairo_rectangle(cr, rx - 1, ry - 1, 1, 1);
            cairo_fill(cr);
        }
}

// A strip of leather with stitching along both long edges.
void leather(Canvas& c, double x, double y, double w, double h, bool vertical) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* p =
        vertical ? cairo_pattern_create_linear(x, y, x + w, y) : cairo_pattern_create_linear(x, y, x, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.27, 0.16, 0.09);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.47, 0.29, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.24, 0.14, 0.08);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 0.85, 0.70, 0.45, 0.7);
    cairo_set_line_width(cr, 1);
    double dash[] = {3, 3};
    cairo_set_dash(cr, dash, 2, 0);
    if (vertical) {
        cairo_move_to(cr, x + 3.5, y);
        cairo_line_to(cr, x + 3.5, y + h);
        cairo_move_to(cr, x + w - 3.5, y);
        cairo_line_to(cr, x + w - 3.5, y + h);
    } else {
        cairo_move_to(cr, x, y + 3.5);
        cairo_line_to(cr, x + w, y + 3.5);
        cairo_move_to(cr, x, y + h - 3.5);
        cairo_line_to(cr, x + w, y + h - 3.5);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// A metal rail: a bar with a bevel and rivets every `step` pixels.
void rail(Canvas& c, double x, double y, double w, double h, bool vertical, double step) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* p =
        vertical ? cairo_pattern_create_linear(x, y, x + w, y) : cairo_pattern_create_linear(x, y, x, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.30, 0.29, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.72, 0.70, 0.76);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.22, 0.21, 0.26);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    c.setColor(0xFF120E16);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    double len = vertical ? h : w;
    for (double t = step / 2; t < len; t += step) {
        double rx = vertical ? x + w / 2 : x + t, ry = vertical ? y + t : y + h / 2;
        c.setColor(0xFF2A2632);
        cairo_arc(cr, rx, ry, 2, 0, 2 * M_PI);
        cairo_fill(cr);
        c.setColor(0xFFBCB6C6);
        cairo_rectangle(cr, rx - 1, ry - 1, 1, 1);
        cairo_fill(cr);
    }
}

TextStyle style(const std::string& family, double px, uint32_t color, Align align = Align::LEFT,
                uint32_t shadow = 0xFF010101) {
    TextStyle s;
    s.family = family;
    s.px = px;
    s.color = color;
    s.align = align;
    s.shadow = shadow;
    return s;
}

// ---------------------------------------------------------------- logo

Image logo(const Fonts& f) {
    Canvas c(345, 110);
    cairo_t* cr = c.cr();
    TextStyle st = style(f.display, 96, 0xFFFFFFFF, Align::CENTER, 0);
    double tw = c.textWidth("Duvessa", st);
    if (tw > 325) st.px *= 325 / tw;
    double th = c.textHeight("Duvessa", 345, st);
    double ty = (110 - th) / 2 - 4;
    // Dark rim, then a gold fill lit from above, then a thin light edge.
    c.textPath("Duvessa", 0, ty + 3, 345, st);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_fill(cr);
    c.textPath("Duvessa", 0, ty, 345, st);
    c.setColor(0xFF1A0A0C);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    c.setColor(0xFF761A1E);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, ty + th * 0.2, 0, ty + th * 0.9);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.96, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.86, 0.68, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.50, 0.30, 0.06);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Ornament: a thin rule with a diamond, under the word.
    double ry = ty + th * 0.92;
    c.setColor(0xFFDCAE2A);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 60, ry);
    cairo_line_to(cr, 150, ry);
    cairo_move_to(cr, 195, ry);
    cairo_line_to(cr, 285, ry);
    cairo_stroke(cr);
    cairo_move_to(cr, 172.5, ry - 6);
    cairo_line_to(cr, 180, ry);
    cairo_line_to(cr, 172.5, ry + 6);
    cairo_line_to(cr, 165, ry);
    cairo_close_path(cr);
    c.setColor(0xFFC8302A);
    cairo_fill_preserve(cr);
    c.setColor(0xFFDCAE2A);
    cairo_stroke(cr);
    return c.image();
}

// ---------------------------------------------------------------- screens

Image mainMenuBg(const ArtSource& src) {
    Canvas c(W, H);
    Image low = dungeonScene(src, "blue", 2, 11);
    torch(low, 20, 58);
    torch(low, low.w - 25, 58);
    c.blit(low, 0, 0, 2);
    glow(c, 45, 122, 70, 0xFF9A26, 0.35);
    glow(c, W - 45, 122, 70, 0xFF9A26, 0.35);
    vignette(c, 120, 0.75);
    // The hanging banner behind the menu: the title menu's items are dark.
    cairo_t* cr = c.cr();
    c.setColor(0xFF3A2418);
    cairo_rectangle(cr, 112, 128, 256, 6);
    cairo_fill(cr);
    paper(c, 118, 132, 244, 178, 5);
    c.setColor(0xFF5E3B22);
    cairo_rectangle(cr, 110, 126, 260, 8);
    cairo_fill(cr);
    c.setColor(0xFF120E16);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 110.5, 126.5, 259, 7);
    cairo_stroke(cr);
    for (double kx : {112.0, 364.0}) {
        c.setColor(0xFFDCAE2A);
        cairo_arc(cr, kx + 2, 130, 4, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    return c.image();
}

// A story background: a dim scene under a veil that the story text reads on.
Image storyScreen(const ArtSource& src, const std::string& pal, uint32_t seed,
                  const std::function<void(Canvas&, Image&)>& extra, double veilAlpha) {
    Canvas c(W, H);
    Image low = dungeonScene(src, pal, 3, seed);
    extra(c, low);
    c.blit(low, 0, 0, 2);
    veil(c, veilAlpha);
    vignette(c, 80, 0.85);
    return c.image();
}

void figureAt(Image& low, const ArtSource& src, const std::string& frame, int x, int y, int scale = 1) {
    Image f = src.render(frame);
    low.over(scale == 1 ? f : f.scaled(scale), x, y);
}

Image introScreen(const ArtSource& src) {
    return storyScreen(
        src, "brown", 21,
        [&](Canvas&, Image& low) {
            torch(low, 40, 50);
            torch(low, 195, 50);
            figureAt(low, src, "brown_down", 112, 112);
            figureAt(low, src, "minotaur_axe", 104, 40, 2);
        },
        0.45);
}

Image knightEntry(const ArtSource& src) {
    return storyScreen(
        src, "blue", 31,
        [&](Canvas&, Image& low) {
            torch(low, 30, 50);
            torch(low, 205, 50);
            figureAt(low, src, "tapestry0", 64, 40);
            figureAt(low, src, "tapestry0", 160, 40);
            figureAt(low, src, "fighter_long_sword", 104, 80, 3);
        },
        0.5);
}

Image wizardEntry(const ArtSource& src) {
    return storyScreen(
        src, "green", 41,
        [&](Canvas&, Image& low) {
            figureAt(low, src, "pic0", 40, 36);
            figureAt(low, src, "tapestry3", 184, 36);
            figureAt(low, src, "wizard_staff", 104, 80, 3);
            figureAt(low, src, "fireball", 60, 100, 2);
        },
        0.5);
}

Image thiefEntry(const ArtSource& src) {
    return storyScreen(
        src, "brown", 51,
        [&](Canvas&, Image& low) {
            figureAt(low, src, "chest", 40, 112);
            figureAt(low, src, "chest", 180, 112);
            figureAt(low, src, "thief_dagger", 104, 80, 3);
        },
        0.55);
}

Image deathScreen(const ArtSource& src) {
    Canvas c(W, H);
    Image low = dungeonScene(src, "red", 4, 61);
    figureAt(low, src, "floor_skeleton", 112, 120);
    figureAt(low, src, "floor_blood2", 96, 124);
    figureAt(low, src, "floor_skulls", 140, 128);
    figureAt(low, src, "wall_skeleton", 40, 40);
    figureAt(low, src, "wall_skeleton", 184, 40);
    c.blit(low, 0, 0, 2);
    veil(c, 0.5);
    vignette(c, 60, 0.9);
    return c.image();
}

// ---------------------------------------------------------------- vortex

constexpr int VORTEX_W = 380, VORTEX_H = 220;

Image vortex() {
    // A disc of spiral arms, fully inside the inscribed circle so the picture
    // can turn about its centre without showing its corners; drawn at half
    // size and doubled like the scenes.
    Canvas c(VORTEX_W / 2, VORTEX_H / 2);
    cairo_t* cr = c.cr();
    double cx = VORTEX_W / 4.0, cy = VORTEX_H / 4.0, R = VORTEX_H / 4.0 - 1;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.02, 0.01, 0.04, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 0.18, 0.07, 0.32, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 0.10, 0.04, 0.20, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.02, 0.10, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    const uint32_t arm[] = {0xFF7C42BA, 0xFFCA92F2, 0xFF3CBAA8, 0xFFC8302A};
    for (int a = 0; a < 4; ++a)
        for (double t = 0.05; t < 1; t += 0.004) {
            double ang = a * M_PI / 2 + t * 3.2 * M_PI;
            double r = t * R * 0.95;
            double x = cx + std::cos(ang) * r, y = cy + std::sin(ang) * r;
            double size = 0.5 + t * 2.5;
            c.setColor((arm[a] & 0x00FFFFFF) | (uint32_t((1 - t) * 180 + 40) << 24));
            cairo_arc(cr, x, y, size, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    glow(c, cx, cy, 20, 0xFFF08C, 0.7);
    glow(c, cx, cy, 7, 0xFFFFFF, 0.9);
    return c.image().scaled(2);
}

Image vortexLights() {
    Canvas c(W, H);
    Noise n(77);
    double cx = W / 2.0, cy = H / 2.0;
    for (int i = 0; i < 220; ++i) {
        double t = n.unit();
        double arm = n.range(0, 2) * 2 * M_PI / 3;
        double ang = arm + t * 2.6 * M_PI + (n.unit() - 0.5) * 0.5;
        double r = 30 + t * 230;
        double x = cx + std::cos(ang) * r, y = cy + std::sin(ang) * r * 0.9;
        uint32_t col = n.range(0, 2) == 0 ? 0xFFF08C : n.range(0, 1) ? 0xCA92F2 : 0x82BAF8;
        double size = 1 + n.unit() * 2.5;
        glow(c, x, y, size * 4, col, 0.5);
        c.setColor(0xFF000000 | col);
        cairo_rectangle(c.cr(), std::floor(x), std::floor(y), std::ceil(size), std::ceil(size));
        cairo_fill(c.cr());
    }
    return c.image();
}

Image vortexFigure(const ArtSource& src) {
    // The defeated boss, turned and shrunk into the vortex by the screen.
    Canvas c(310, 240);
    glow(c, 155, 120, 90, 0xC8302A, 0.45);
    c.blit(src.render("minotaur_axe"), 155 - 64, 120 - 64, 8);
    return c.image();
}

// ---------------------------------------------------------------- credits and help

Image credits(const ArtSource& src, const Fonts& f, const Image& logoImg) {
    Canvas c(W, H);
    Image low = dungeonScene(src, "green", 2, 81);
    torch(low, 16, 50);
    torch(low, low.w - 21, 50);
    c.blit(low, 0, 0, 2);
    veil(c, 0.62);
    vignette(c, 100, 0.8);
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

// A labelled call-out: a dark box with the text, and a line to the point.
struct Callout {
    Canvas& c;
    const Fonts& f;
    double box(double x, double y, double w, const std::string& title, const std::string& body,
               double px = -1, double py = -1) {
        TextStyle ts = style(f.display, 19, 0xFFFFCD55, Align::LEFT, 0xFF2E170F);
        TextStyle bs = style(f.text, 11, 0xFFE8E4EE);
        double h = c.textHeight(title, w - 10, ts) + c.textHeight(body, w - 10, bs) + 6;
        cairo_t* cr = c.cr();
        if (px >= 0) {
            double ax = px < x ? x : px > x + w ? x + w : px;
            double ay = py < y ? y : py > y + h ? y + h : py;
            c.setColor(0xFFDCAE2A);
            cairo_set_line_width(cr, 1.5);
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, px, py);
            cairo_stroke(cr);
            cairo_arc(cr, px, py, 3, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        c.roundRect(x, y, w, h, 4);
        c.setColor(0xE0120E16);
        cairo_fill_preserve(cr);
        c.setColor(0xFF946414);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        double ty = y + 2;
        ty += c.text(title, x + 5, ty, w - 10, ts) - 1;
        c.text(body, x + 5, ty, w - 10, bs);
        return h;
    }
};

Image helpOverlay(const Fonts& f) {
    // Over the play screen: the belts stay visible under a light veil, the
    // middle is darker so the texts read over the map.
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_rectangle(cr, 72, 0, W - 72 - 78, H - 40);
    cairo_fill(cr);
    Callout co{c, f};
    c.text("Help", 80, 0, W - 160, style(f.display, 34, 0xFFFFCD55, Align::CENTER, 0xFF2E170F));
    // Two columns of boxes, each stacked under the one above it.
    const double colX[] = {78, 242}, colW = 158;
    double colY[] = {42, 42};
    auto add = [&](int col, const std::string& title, const std::string& body) {
        colY[col] += co.box(colX[col], colY[col], colW, title, body) + 6;
    };
    add(0, "Move and attack",
        "W A S D, H J K L or the arrows (two keys: a diagonal), or tap beside the hero. Walk into a monster "
        "to attack, a chest to break it, a door to open it.");
    add(0, "Panels",
        "M map, I inventory, C character or tap the portrait. Esc closes a panel or opens the "
        "menu. F1 help, F2 full screen.");
    add(1, "Wait and pick up",
        "Space, Enter, . or keypad 5, or tap the hero: pick up, take the stairs "
        "down, or wait a turn.");
    add(1, "Spells and potions",
        "1-5 cast, 6 7 8 9 0 drink, or tap the belts. Aim with the keys or a tap, "
        "Tab or + for the next enemy; Space or a tap casts, Esc cancels.");
    double hintY = std::max(colY[0], colY[1]);
    c.text("Tap or press a key to close", 78, hintY, 322, style(f.text, 11, 0xFFA0A0A0, Align::CENTER));
    // Marks on the HUD: the portrait, the map and inventory buttons, the belts.
    auto mark = [&](double x, double y, double w, const std::string& s) {
        // The regular face: at this size the bold one's r closes up into an x.
        TextStyle ms = style(f.text, 11, 0xFFFFF08C, Align::CENTER);
        c.roundRect(x - w / 2, y - 7, w, 14, 3);
        c.setColor(0xD0120E16);
        cairo_fill(cr);
        c.text(s, x - w / 2, y - 6.5, w, ms);
    };
    mark(36, 16, 60, "Character");
    mark(36, 146, 60, "Map  M");
    mark(36, 206, 60, "Inv  I");
    mark(36, 278, 60, "Menu Esc");
    mark(W - 38, 6, 70, "Spells 1-5");
    mark(W / 2.0, H - 44, 90, "Potions 6-0");
    return c.image();
}

Image invHelpOverlay(const Fonts& f) {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_paint(cr);
    Callout co{c, f};
    double x = 100, y = 10;
    y += 8 +
         co.box(
             x, y, 280, "Inventory",
             "Tap an item to select it and read about it on the right. Tap another cell to move it there, or "
             "to swap the two items. Cells that can take the selected item glow.");
    y += 8 +
         co.box(
             x, y, 280, "Equipment and belts",
             "Wear clothes, armour, jewels and a weapon in the cells on the left. Put potions on the bottom "
             "belt and spells on the right belt; spells left in the pack lose their charge.");
    y += 8 + co.box(x, y, 280, "Selling",
                    "Tap the bin, the last cell of the pack, to sell the selected item for its value.");
    c.text("I or Esc closes the inventory. Tap or press a key to close this help.", x, y, 280,
           style(f.text, 11, 0xFFE8E4EE, Align::CENTER));
    return c.image();
}

// ---------------------------------------------------------------- plates and belts

// A 64 x 64 plate: a metal frame inset by `inset`, and inside it a vertical
// gradient from `top` to `bottom` (RGB fractions).
Image framedPlate(double inset, double corner, uint32_t inner, const double (&top)[3],
                  const double (&bottom)[3]) {
    Canvas c(64, 64);
    metalFrame(c, inset, inset, 64 - 2 * inset, 64 - 2 * inset, 4, corner, inner);
    cairo_t* cr = c.cr();
    double fill = inset + 4;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, fill, 0, 64 - fill);
    cairo_pattern_add_color_stop_rgb(p, 0, top[0], top[1], top[2]);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom[0], bottom[1], bottom[2]);
    cairo_set_source(cr, p);
    c.roundRect(fill, fill, 64 - 2 * fill, 64 - 2 * fill, 3);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return c.image();
}

Image infoPlate() {
    return framedPlate(0, 6, 0xFF2A1A14, {0.22, 0.14, 0.10}, {0.10, 0.06, 0.05});
}

Image buttonFace() {
    return framedPlate(1, 7, 0xFF1E1B24, {0.20, 0.19, 0.25}, {0.09, 0.08, 0.11});
}

Image startButton() {
    Canvas c(90, 26);
    cairo_t* cr = c.cr();
    c.roundRect(0.5, 0.5, 89, 25, 5);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 26);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.30, 0.22);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.62, 0.12, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.36, 0.06, 0.08);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    c.setColor(0xFFDCAE2A);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    c.roundRect(3, 3, 84, 8, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
    return c.image();
}

Image buttonBg() {
    Canvas c(90, 26);
    c.roundRect(0.5, 0.5, 89, 25, 5);
    c.setColor(0xFF120E16);
    cairo_fill_preserve(c.cr());
    c.setColor(0xFF946414);
    cairo_set_line_width(c.cr(), 1);
    cairo_stroke(c.cr());
    return c.image();
}

Image paperPicture(int w, int h, uint32_t seed) {
    Canvas c(w, h);
    paper(c, 0, 0, w, h, seed);
    return c.image();
}

Image inventoryBox() {
    Canvas c(155, 202);
    cairo_t* cr = c.cr();
    c.roundRect(0.5, 0.5, 154, 201, 6);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 202);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.30, 0.19, 0.11);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.17, 0.10, 0.06);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    c.setColor(0xFF120E16);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.85, 0.70, 0.45, 0.6);
    double dash[] = {3, 3};
    cairo_set_dash(cr, dash, 2, 0);
    c.roundRect(4.5, 4.5, 146, 193, 4);
    cairo_stroke(cr);
    return c.image();
}

Image beltHorizontal() {
    Canvas c(340, 37);
    rail(c, 0, 0, 340, 9, false, 22);
    leather(c, 0, 9, 340, 28, false);
    return c.image();
}

Image beltVertical(bool withLeather) {
    Canvas c(71, 320);
    if (withLeather)
        leather(c, 8, 0, 55, 320, true);
    else {
        cairo_pattern_t* p = cairo_pattern_create_linear(8, 0, 63, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.14, 0.13, 0.17);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.24, 0.22, 0.28);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.11, 0.15);
        cairo_set_source(c.cr(), p);
        cairo_rectangle(c.cr(), 8, 0, 55, 320);
        cairo_fill(c.cr());
        cairo_pattern_destroy(p);
    }
    rail(c, 0, 0, 9, 320, true, 24);
    rail(c, 62, 0, 9, 320, true, 24);
    return c.image();
}

} // namespace

void addCodeFrames(ArtSource& src) {
    // Portraits: the hero figure, doubled on the HUD plate and on paper.
    for (const char* cls : {"thief", "fighter", "wizard"}) {
        Image fig = src.render(cls);
        {
            Canvas c(64, 64);
            metalFrame(c, 0, 0, 64, 64, 3, 6, 0xFF1A2236);
            cairo_pattern_t* p = cairo_pattern_create_radial(32, 26, 4, 32, 32, 34);
            cairo_pattern_add_color_stop_rgb(p, 0, 0.30, 0.34, 0.48);
            cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.09, 0.14);
            cairo_set_source(c.cr(), p);
            c.roundRect(3, 3, 58, 58, 4);
            cairo_fill(c.cr());
            cairo_pattern_destroy(p);
            cairo_save(c.cr());
            c.roundRect(3, 3, 58, 58, 4);
            cairo_clip(c.cr());
            c.blit(fig.crop(2, 0, 12, 14), 8, 6, 4);
            cairo_restore(c.cr());
            src.addImage(std::string("portrait_") + cls, c.image());
        }
        {
            Canvas c(100, 100);
            paper(c, 0, 0, 100, 100, 3);
            glow(c, 50, 52, 44, 0x8C5A2E, 0.35);
            c.blit(fig, 2, 2, 6);
            src.addImage(std::string("paper_portrait_") + cls, c.image());
        }
    }
    src.addImage("belt_metal", beltVertical(false));
    src.addImage("belt_metal_leather", beltVertical(true));
}

std::vector<Baked> makePictures(const ArtSource& src, const Fonts& f) {
    std::vector<Baked> out;
    Image logoImg = logo(f);
    out.push_back(picture("SpriteLogo", logoImg));
    out.push_back(picture("SpriteMainmenuBg", mainMenuBg(src)));
    out.push_back(picture("SpriteHeart", src.render("heart")));
    out.push_back(picture("SpriteCoin", src.render("coin")));
    out.push_back(picture("SpriteInfo", infoPlate()));
    out.push_back(picture("SpriteItemSlot3", buttonFace()));
    out.push_back(picture("SpriteStartButton", startButton()));
    out.push_back(picture("SpriteButtonBg", buttonBg()));
    out.push_back(picture("SpriteCharPaper", paperPicture(470, 180, 7)));
    out.push_back(picture("MobileUiBeltHorizontal", beltHorizontal()));
    out.push_back(picture("MobileUiInventoryBox", inventoryBox()));
    out.push_back(picture("MobileSpriteMapPaper", paperPicture(340, 296, 9)));
    out.push_back(picture("IntroScreen", introScreen(src)));
    out.push_back(picture("SpriteKnightEntry", knightEntry(src)));
    out.push_back(picture("SpriteWizardEntry", wizardEntry(src)));
    out.push_back(picture("SpriteThiefEntry", thiefEntry(src)));
    out.push_back(picture("DeathScreen", deathScreen(src)));
    out.push_back(picture("VortexScreen", vortex()));
    out.push_back(picture("VortexLightsScreen", vortexLights()));
    out.push_back(picture("VortexFigure", vortexFigure(src)));
    out.push_back(picture("SpriteCredits", credits(src, f, logoImg)));
    out.push_back(picture("SpriteHelpOverlay", helpOverlay(f)));
    out.push_back(picture("SpriteInvHelpOverlay", invHelpOverlay(f)));
    return out;
}

} // namespace art
