// The pictures made by code. Scenes are built at half resolution from the
// same tiles and figures as the map and doubled without smoothing, so the
// backgrounds share the look of play; light and text are drawn at full
// resolution over them. The interface pieces are in Interface.cpp.
#include "Baked.h"
#include "Interface.h"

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

// A box in the interface's pixel art, on whole art pixels of two screen
// pixels: a rim one art pixel wide with stepped corners round the fill.
void pixelBox(Canvas& c, double x, double y, double w, double h, uint32_t fill, uint32_t rim) {
    const int ax = int(std::floor(x / 2)), ay = int(std::floor(y / 2));
    const int aw = int(std::ceil(w / 2)), ah = int(std::ceil(h / 2));
    for (int j = 0; j < ah; ++j)
        for (int i = 0; i < aw; ++i) {
            const int edge = std::min(j, ah - 1 - j), side = std::min(i, aw - 1 - i);
            if ((edge == 0 && side < 2) || (side == 0 && edge < 2)) continue;
            const bool onRim = edge == 0 || side == 0 || (edge == 1 && side == 1);
            c.fillRect(2 * (ax + i), 2 * (ay + j), 2, 2, onRim ? rim : fill);
        }
}

// A labelled call-out: a dark box with a heading and the text.
struct Callout {
    Canvas& c;
    const Fonts& f;
    double box(double x, double y, double w, const std::string& title, const std::string& body) {
        // The blackletter heading large enough that its strokes stay open.
        TextStyle ts = style(f.display, 24, 0xFFFFCD55, Align::LEFT, 0xFF2E170F);
        TextStyle bs = style(f.text, 11, 0xFFE8E4EE);
        const double titleH = c.textHeight(title, w - 12, ts) - 6;
        const double h = 2 * std::ceil((titleH + c.textHeight(body, w - 12, bs) + 8) / 2);
        pixelBox(c, x, y, w, h, 0xE0120E16, 0xFF946414);
        c.text(title, x + 6, y + 1, w - 12, ts);
        c.text(body, x + 6, y + 2 + titleH, w - 12, bs);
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
    const double colX[] = {76, 240}, colW = 160;
    double colY[] = {40, 40};
    auto add = [&](int col, const std::string& title, const std::string& body) {
        colY[col] += co.box(colX[col], colY[col], colW, title, body) + 4;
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
    c.text("Tap or press a key to close", 76, hintY, 324, style(f.text, 11, 0xFFA0A0A0, Align::CENTER));
    // Marks on the HUD: the portrait, the map and inventory buttons, the belts.
    auto mark = [&](double x, double y, double w, const std::string& s) {
        // The regular face: at this size the bold one's r closes up into an x.
        TextStyle ms = style(f.text, 11, 0xFFFFF08C, Align::CENTER);
        pixelBox(c, x - w / 2, y - 7, w, 14, 0xD0120E16, 0xD0120E16);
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

} // namespace

void addCodeFrames(ArtSource& src) {
    // Portraits: the hero figure on the HUD plate and on paper.
    for (const char* cls : {"thief", "fighter", "wizard"}) {
        Image fig = src.render(cls);
        src.addImage(std::string("portrait_") + cls, portraitPlate(src, fig));
        src.addImage(std::string("paper_portrait_") + cls, portraitPaper(src, fig));
    }
    src.addImage("belt_metal", beltVertical(src, false));
    src.addImage("belt_metal_leather", beltVertical(src, true));
}

std::vector<Baked> makePictures(const ArtSource& src, const Fonts& f) {
    std::vector<Baked> out;
    Image logoImg = logoPicture(src, f);
    out.push_back(picture("SpriteLogo", logoImg));
    out.push_back(picture("SpriteMainmenuBg", mainMenuBg(src)));
    out.push_back(picture("SpriteHeart", doubled(src.render("heart"), 18, 18)));
    out.push_back(picture("SpriteCoin", doubled(src.render("coin"), 18, 18)));
    out.push_back(picture("SpriteInfo", infoPlate(src)));
    out.push_back(picture("SpriteItemSlot3", buttonFace(src)));
    out.push_back(picture("SpriteStartButton", startButton(src)));
    out.push_back(picture("SpriteButtonBg", buttonBg(src)));
    out.push_back(picture("SpriteCharPaper", paperPicture(src, 470, 180, 7)));
    out.push_back(picture("MobileUiBeltHorizontal", beltHorizontal(src)));
    out.push_back(picture("MobileUiInventoryBox", inventoryBox(src)));
    out.push_back(picture("MobileSpriteMapPaper", paperPicture(src, 340, 296, 9)));
    out.push_back(picture("IntroScreen", introScreen(src)));
    out.push_back(picture("SpriteKnightEntry", knightEntry(src)));
    out.push_back(picture("SpriteWizardEntry", wizardEntry(src)));
    out.push_back(picture("SpriteThiefEntry", thiefEntry(src)));
    out.push_back(picture("DeathScreen", deathScreen(src)));
    out.push_back(picture("VortexScreen", vortexSpiral(src)));
    out.push_back(picture("VortexLightsScreen", vortexLights()));
    out.push_back(picture("VortexFigure", vortexFigure(src)));
    out.push_back(picture("SpriteCredits", credits(src, f, logoImg)));
    out.push_back(picture("SpriteHelpOverlay", helpOverlay(f)));
    out.push_back(picture("SpriteInvHelpOverlay", invHelpOverlay(f)));
    return out;
}

} // namespace art
