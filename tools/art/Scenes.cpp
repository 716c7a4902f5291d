// The full-screen scenes. They are built at half resolution from the same
// tiles and figures as the map and doubled without smoothing, so the
// backgrounds share the look of play.
#include "Scenes.h"

#include <cmath>
#include <functional>
#include <string>

namespace art {

namespace {

constexpr int W = 480, H = 320;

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

} // namespace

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

} // namespace art
