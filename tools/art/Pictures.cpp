// The pictures made by code besides the full-screen scenes (Scenes.cpp)
// and the interface pieces (Interface.cpp): the help overlays, and the
// frames that code makes for the sheets.
#include "Baked.h"
#include "Interface.h"
#include "Scenes.h"

#include <cmath>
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

} // namespace

TextStyle style(const std::string& family, double px, uint32_t color, Align align, uint32_t shadow) {
    TextStyle s;
    s.family = family;
    s.px = px;
    s.color = color;
    s.align = align;
    s.shadow = shadow;
    return s;
}

namespace {

// ---------------------------------------------------------------- help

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
             "Tap an item to select it, and tap it again to read about it on the right. Tap another cell to "
             "move it there, or to swap the two items. Cells that can take the selected item glow.");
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
