// The contact sheet: every picture and every sheet frame on one PNG, each
// labelled. Sheet frames of 32 pixels or less are shown at the map zoom of 2
// over the darkest floor colour, so outlines are judged as in play; pictures
// at 1:1 over a checker board that shows their transparent parts.
#include "Baked.h"

#include <algorithm>
#include <utility>

namespace art {

namespace {

// Fixes the page width; the height isn't fixed but comes from the first run of the flow in
// writeContactSheet. With a margin on both sides, 1500 - 24 = 1476 pixels remain for pictures and
// cells.
constexpr int PAGE_W = 1500;
constexpr int MARGIN = 12;
constexpr uint32_t PAGE = 0xFF101014;
constexpr uint32_t FLOOR = 0xFF1C1A22;

// The last square of a row or column is cut to the area, so the board never sticks out past the
// picture: a width of 20 is filled as 8, 8 and 4.
void checker(Canvas& c, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; yy += 8)
        for (int xx = 0; xx < w; xx += 8)
            c.fillRect(x + xx, y + yy, std::min(8, w - xx), std::min(8, h - yy),
                       ((xx + yy) / 8) % 2 ? 0xFF3A3A44 : 0xFF2A2A32);
}

struct Placed {
    const Baked* b;
    int y, height;
};

// The zoom asked for, or 0 to choose one per sheet. writeContactSheet sets it before any layout,
// and it must not change between the measuring and the drawing run, or their positions would
// differ.
int gZoom = 0;

int zoomOf(const Baked& b) {
    if (gZoom) return gZoom;
    // Both sides must fit in 32 pixels: a 32 x 48 frame stays at 1:1.
    return b.frameW <= 32 && b.frameH <= 32 ? 2 : 1;
}

std::string titleOf(const Baked& b) {
    std::string title = b.cls + "  " + std::to_string(b.img.w) + " x " + std::to_string(b.img.h);
    if (b.sheet)
        title += "  (" + std::to_string(b.names.size()) + " frames of " + std::to_string(b.frameW) + " x " +
                 std::to_string(b.frameH) + ")";
    return title;
}

TextStyle headStyle(const Fonts& fonts) {
    TextStyle head{fonts.text, 15, 0xFFFFE9A8};
    head.bold = true;
    return head;
}

// The rfind at position 0 is a prefix test. Room previews keep 1:1 even when a zoom is asked for,
// because roomPreview has already doubled them.
int pictureZoom(const Baked& b) {
    return gZoom && b.cls.rfind("Preview", 0) != 0 ? gZoom : 1;
}

// A picture with its title at (x, y); returns the width and height it takes.
std::pair<int, int> placePicture(const Baked& b, Canvas& measure, Canvas* c, int x, int y,
                                 const Fonts& fonts) {
    int z = pictureZoom(b);
    // Wide pictures are cut on the right, not shrunk. The limit is in source pixels, so at zoom 2
    // at most 1476 / 2 = 738 columns are shown; the height is not limited.
    int w = std::min(b.img.w, (PAGE_W - 2 * MARGIN) / z);
    int titleW = int(measure.textWidth(titleOf(b), headStyle(fonts)));
    // The slot is as wide as the longer of picture and title, so a long title can't run into the
    // neighbour on the right.
    int slotW = std::max(w * z, titleW);
    if (c) {
        c->text(titleOf(b), x, y, slotW + 4, headStyle(fonts));
        checker(*c, x, y + 22, w * z, b.img.h * z);
        c->blit(b.img.crop(0, 0, w, b.img.h), x, y + 22, z);
    }
    // 22 pixels hold the title and 14 separate this row from the next. The size is the same with
    // or without a canvas, which the caller's measuring step relies on.
    return {slotW, 22 + b.img.h * z + 14};
}

// A sheet from y, a labelled cell per frame; draws only when a canvas is
// given; returns the height used.
int layout(const Baked& b, Canvas* c, int y, const Fonts& fonts) {
    TextStyle label{fonts.text, 10, 0xFFC8C8D0};
    if (c) c->text(titleOf(b), MARGIN, y, PAGE_W - 2 * MARGIN, headStyle(fonts));
    int top = y + 22;
    int z = zoomOf(b);
    // A cell is at least 112 wide to leave room for the frame's name. A 16 x 16 frame at zoom 2
    // needs only 40, so it gets 112 x 66, and 1476 / 112 = 13 cells fit in a row.
    int cellW = std::max(b.frameW * z + 8, 112), cellH = b.frameH * z + 8 + 26;
    int perRow = std::max(1, (PAGE_W - 2 * MARGIN) / cellW);
    // The columns of the sheet image, used to find a frame's pixels; perRow is the separate number
    // of cells across the page. frameW must not be 0 here.
    int cols = int(b.img.w / b.frameW);
    for (size_t i = 0; i < b.names.size(); ++i) {
        int cx = MARGIN + int(i % perRow) * cellW, cy = top + int(i / perRow) * cellH;
        if (!c) continue;
        Image f = b.img.crop(int(i % cols) * b.frameW, int(i / cols) * b.frameH, b.frameW, b.frameH);
        c->fillRect(cx, cy, b.frameW * z + 8, b.frameH * z + 8, FLOOR);
        c->blit(f, cx + 4, cy + 4, z);
        c->text(std::to_string(int(i) + b.start) + " " + b.names[i], cx, cy + b.frameH * z + 9, cellW - 4,
                label);
    }
    // Rounded up, so a partly filled last row counts in full: 14 names at 13 per row give (14 +
    // 12) / 13 = 2 rows.
    int rows = int((b.names.size() + perRow - 1) / perRow);
    return top + rows * cellH + 10 - y;
}

// The result points into `all` and is valid only as long as that vector is unchanged; null when no
// sheet has the class name.
const Baked* findSheet(const std::vector<Baked>& all, const std::string& cls) {
    for (const auto& b : all)
        if (b.cls == cls && b.sheet) return &b;
    return nullptr;
}

// Frames are numbered along the rows: index 5 in a sheet 4 frames wide is column 1, row 1. An
// unknown name gives a transparent frame, so a renamed sprite leaves a gap in the preview instead
// of stopping the bake.
Image frameOf(const Baked& b, const std::string& name) {
    for (size_t i = 0; i < b.names.size(); ++i)
        if (b.names[i] == name) {
            int cols = b.img.w / b.frameW;
            return b.img.crop(int(i % cols) * b.frameW, int(i / cols) * b.frameH, b.frameW, b.frameH);
        }
    return Image(b.frameW, b.frameH);
}

// A small room of each floor palette with figures, loot and decorations on
// it, at the map zoom: how the art reads in play.
Image roomPreview(const std::vector<Baked>& all, const std::string& pal, int variant) {
    const Baked* tiles = findSheet(all, "SpriteTiles");
    const Baked* deco = findSheet(all, "SpriteDecorations");
    const Baked* mons = findSheet(all, "SpriteMonsters");
    const Baked* items = findSheet(all, "SpriteItems");
    const Baked* spells = findSheet(all, "SpriteSpells");
    const Baked* hero = findSheet(all, "SpritePlayer");
    // All six sheets are dereferenced below, so without one of them the preview shrinks to a
    // single transparent pixel.
    if (!tiles || !deco || !mons || !items || !spells || !hero) return Image(1, 1);
    const char* map[] = {
        "wwwwwwwwwwwwwww", "wffffffffwffffw", "wffffffffdffffw", "wfffffsfffffffw",
        "wffffffffwffffw", "wwwwowwwwwwwwww", "  w.....w      ",
    };
    Image room(15 * 16, 6 * 16);
    // Seeded by the variant, so the choice of wall tiles is the same on every run.
    Noise n(uint32_t(variant + 3));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 15; ++x) {
            char c = map[y][x];
            std::string t = c == 'w'   ? "wall" + std::to_string(n.range(1, 3))
                            : c == 'd' ? "door_close"
                            : c == 'o' ? "door_open"
                            : c == 's' ? "down"
                                       : "floor0";
            room.over(frameOf(*tiles, pal + "_" + t), x * 16, y * 16);
        }
    // Takes tile coordinates and lays the frame's top left corner on that tile. Later calls cover
    // earlier ones, so the floor and walls must already be drawn; `left` mirrors the frame.
    auto put = [&](const Baked& b, const std::string& name, int tx, int ty, bool left = false) {
        Image f = frameOf(b, name);
        room.over(left ? f.flippedX() : f, tx * 16, ty * 16);
    };
    put(*deco, variant % 2 ? "tapestry1" : "pic0", 3, 0);
    put(*deco, "wall_blood0", 11, 0);
    put(*deco, "floor_skeleton", 2, 4);
    put(*deco, "floor_green_blood0", 12, 3);
    put(*deco, "rocks1", 7, 1);
    const char* heroes[] = {"fighter_long_sword", "wizard_staff", "thief_dagger", "fighter_axe"};
    put(*hero, heroes[variant % 4], 4, 2);
    const char* families[][4] = {
        {"kobold_spear", "bandit_long_swords", "kobold_mage", "bandit_knives"},
        {"succubus_whip", "spider_red", "spider_green", "succubus"},
        {"ape_black", "elemental_red", "ape_white", "elemental_blue"},
        {"werewolf_purple", "minotaur_axe", "werewolf_gray", "minotaur_sword"},
    };
    put(*mons, families[variant % 4][0], 7, 2, true);
    put(*mons, families[variant % 4][1], 8, 3, true);
    put(*mons, families[variant % 4][2], 12, 1, true);
    put(*mons, families[variant % 4][3], 11, 4, true);
    put(*items, "chest", 1, 1);
    put(*items, "red_potion", 2, 3);
    put(*items, "long_sword", 13, 2);
    put(*items, "boots", 5, 4);
    put(*spells, "fireball", 6, 1);
    return room.scaled(2);
}

} // namespace

bool writeContactSheet(const std::vector<Baked>& shown, const std::vector<Baked>& all, const Fonts& fonts,
                       const std::string& path, int zoom, bool previews) {
    gZoom = zoom;
    // Filled completely before `order` takes addresses from it, since a later push_back could move
    // the elements and leave those pointers dangling.
    std::vector<Baked> rooms;
    if (previews && findSheet(all, "SpriteTiles")) {
        const char* pals[] = {"blue", "green", "brown", "red"};
        for (int i = 0; i < 4; ++i) {
            Baked r;
            r.cls = std::string("Preview: a ") + pals[i] + " floor at the map zoom";
            r.img = roomPreview(all, pals[i], i);
            rooms.push_back(std::move(r));
        }
    }
    std::vector<const Baked*> order;
    for (const auto& b : rooms)
        order.push_back(&b);
    for (const auto& b : shown)
        order.push_back(&b);
    // Sheets take whole rows; pictures are set side by side, row by row.
    Canvas measure(1, 1);
    // Runs twice with the same arithmetic, first without a canvas to find the height and then to
    // draw. `shelf` is the tallest slot in the current row of pictures, added to y when the row
    // ends or a sheet follows.
    auto flow = [&](Canvas* c) {
        int y = MARGIN, x = MARGIN, shelf = 0;
        for (const Baked* b : order) {
            if (b->sheet) {
                y += shelf;
                x = MARGIN;
                shelf = 0;
                y += layout(*b, c, y, fonts);
                continue;
            }
            auto [w, h] = placePicture(*b, measure, nullptr, x, y, fonts);
            // A picture 400 wide puts the next one at 12 + 400 + 18 = 430; if that is 1100 wide it
            // would end at 1530, past 1488, and starts a new row. The x > MARGIN test keeps a slot
            // too wide for any row from leaving an empty row first.
            if (x > MARGIN && x + w > PAGE_W - MARGIN) {
                y += shelf;
                x = MARGIN;
                shelf = 0;
            }
            placePicture(*b, measure, c, x, y, fonts);
            x += w + 18;
            shelf = std::max(shelf, h);
        }
        return y + shelf;
    };
    int total = flow(nullptr);
    Canvas c(PAGE_W, total + MARGIN);
    c.fillRect(0, 0, PAGE_W, total + MARGIN, PAGE);
    flow(&c);
    return writePng(c.image(), path);
}

} // namespace art
