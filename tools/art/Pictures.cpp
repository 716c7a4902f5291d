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
// Returns the screen pixels it covers, snapped to the art pixels.
ManifestLabel pixelBox(Canvas& c, double x, double y, double w, double h, uint32_t fill, uint32_t rim) {
    const int ax = int(std::floor(x / 2)), ay = int(std::floor(y / 2));
    const int aw = int(std::ceil(w / 2)), ah = int(std::ceil(h / 2));
    for (int j = 0; j < ah; ++j)
        for (int i = 0; i < aw; ++i) {
            const int edge = std::min(j, ah - 1 - j), side = std::min(i, aw - 1 - i);
            if ((edge == 0 && side < 2) || (side == 0 && edge < 2)) continue;
            const bool onRim = edge == 0 || side == 0 || (edge == 1 && side == 1);
            c.fillRect(2 * (ax + i), 2 * (ay + j), 2, 2, onRim ? rim : fill);
        }
    ManifestLabel box;
    box.x = 2 * ax;
    box.y = 2 * ay;
    box.w = 2 * aw;
    box.h = 2 * ah;
    return box;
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

// The labels name the HUD's controls by the display's member names, which
// the overlay's test looks the controls up by.
Image helpOverlay(const Fonts& f, std::vector<ManifestLabel>& labels) {
    // Over the play screen: the belts stay visible under a light veil, the
    // middle is darker so the texts read over the map.
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_rectangle(cr, 72, 0, W - 72 - 78, H - 40);
    cairo_fill(cr);

    // Labels beside the HUD's controls, each reaching one art pixel onto the
    // control it names and clear of every other. Where the display puts them
    // at 480 x 320: the left belt's buttons span x 4 to 68 (portrait y 20 to
    // 84, information box 81 to 145, map 156 to 220, inventory 218 to 282,
    // "Menu" 289 to 318), the spell belt's cells start at x 413, the potion
    // belt's at y 268 and x 74.
    // The regular face: at this size the bold one's r closes up into an x.
    const TextStyle ms = style(f.text, 11, 0xFFFFF08C, Align::CENTER);
    auto labelWidth = [&](const std::string& s) { return 2 * std::ceil((c.textWidth(s, ms) + 10) / 2); };
    auto mark = [&](const std::string& control, double x, double y, const std::string& s, double h = 14) {
        const double w = labelWidth(s);
        ManifestLabel box = pixelBox(c, x, y, w, h, 0xF0120E16, 0xF0120E16);
        c.text(s, x, y + h / 2 - 6.5, w, ms);
        box.control = control;
        labels.push_back(box);
    };
    mark("btnMainView", 66, 26, "Character  C");
    mark("btnMapView", 66, 182, "Map  M");
    mark("btnInventoryView", 66, 244, "Inv  I");
    // Between "Menu" and the potion belt there is no room beside it: the
    // label covers the button's own word, which it repeats.
    mark("btnMenu", 6, 290, "Menu Esc", 28);
    mark("equippedSpells", 415 - labelWidth("Spells 1-5"), 26, "Spells 1-5");
    mark("equippedConsumables", W / 2 - labelWidth("Potions 6-0") / 2, 256, "Potions 6-0");

    // Two columns of boxes between the labels, each stacked under the one
    // above it; the left one's lower box stands right of the map's and the
    // inventory's labels.
    Callout co{c, f};
    c.text("Help", 140, 0, 200, style(f.display, 34, 0xFFFFCD55, Align::CENTER, 0xFF2E170F));
    const double colX[] = {76, 240}, colW[] = {160, 166};
    double colY[] = {42, 42};
    auto add = [&](int col, const std::string& title, const std::string& body) {
        colY[col] += co.box(colX[col], colY[col], colW[col], title, body) + 4;
    };
    add(0, "Move and attack",
        "W A S D, H J K L or the arrows (two keys: a diagonal), or tap beside the hero. Walk into a monster "
        "to attack, a chest to break it, a door to open it.");
    co.box(116, std::max(colY[0], 158.0), 120, "Panels",
           "Esc closes a panel, else it opens the menu. F1 help, F2 full screen.");
    add(1, "Wait and pick up",
        "Space, Enter, . or keypad 5, or tap the hero: pick up, take the stairs "
        "down, or wait a turn.");
    add(1, "Spells and potions",
        "1-5 cast, 6 7 8 9 0 drink, or tap the belts. Aim with the keys or a tap, "
        "Tab or + for the next enemy; Space or a tap casts, Esc cancels.");
    c.text("Tap or press a key to close", colX[1], colY[1], colW[1],
           style(f.text, 11, 0xFFA0A0A0, Align::CENTER));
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
    std::vector<ManifestLabel> helpLabels;
    out.push_back(picture("SpriteHelpOverlay", helpOverlay(f, helpLabels)));
    out.back().labels = std::move(helpLabels);
    out.push_back(picture("SpriteInvHelpOverlay", invHelpOverlay(f)));
    return out;
}

} // namespace art
