/*
 * Draws the known floor into an off-screen bitmap that a sprite on the panel displays. The
 * constructor builds the sprites and the bitmap and derives the cell size from the level.
 * updateDialog, which show runs each time, rebuilds a vector shape from the visibility of the
 * tiles, wipes the bitmap and paints the shape onto it. It also stores the hero marker's centre in
 * px and py, measured from the bitmap's corner.
 */
#include "dv/ui/panels/DvMapDialog.h"

#include "assets/pictures/MobileSpriteMapPaper.h"
#include "data/Registery.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvPlayer.h"
#include "mirel/MrlGraphics.h"
#include "mirel/Visibility.h"
#include "world/Tile.h"

#include <cmath>

namespace dv {

namespace {

struct Palette {
    uint32_t floor, wall, door, loot, lootCore;
};

// Null for any other visibility, which makes updateDialog leave the cell undrawn. The palettes are
// static, so the returned pointer stays valid.
const Palette* paletteOf(const mirel::Visibility& sight) {
    static const Palette inSight{0x222222, 0x333399, 0x8E6B5D, 0xFFCC00, 0xFFAA00};
    static const Palette sensed{0x060606, 0x151520, 0x302520, 0xEEBB00, 0xF8A800};
    static const Palette seen{0x111111, 0x111166, 0x563A2F, 0xCC9900, 0xDD9900};
    if (sight == mirel::Visibility::IN_SIGHT) return &inSight;
    if (sight == mirel::Visibility::SENSED) return &sensed;
    if (sight == mirel::Visibility::SEEN) return &seen;
    return nullptr;
}

// Even sizes lose a pixel, so that every cell has a middle pixel.
double oddCell(double value) {
    // With 40 tiles across 224 pixels the share is 5.6, floored to 5; with 28 tiles it is 8, cut
    // to 7.
    const double size = std::floor(value);
    return std::fmod(size, 2) == 0 ? size - 1 : size;
}

} // namespace

DvMapDialog::DvMapDialog(double px0, double py0, double w, double h, int dir)
    : MrlSlidingDialog(px0, py0, w, h, dir, false) {
    mapDialog = std::make_shared<mirel::MrlDialog>(0, 0, 338, 283);
    mapDialog->setBackgroundColor(0);
    // 57 centres the 224-pixel map across the 338-pixel dialog: (338 - 224) / 2.
    mapSprite = std::make_shared<mirel::MrlSprite>(57, 19.5);
    paper = std::make_shared<mirel::MrlSprite>(-22, 0, &MobileSpriteMapPaper::imageClass());
    paper->zIndex = -1;
    add(paper);
    add(mapDialog);
    mapDialog->add(mapSprite);
    mapBitmap = platform::Bitmap::create(static_cast<int>(mapSize.x), static_cast<int>(mapSize.y), true, 0);
    mapSprite->loadSuppliedGraphic(mapBitmap);
    px = py = 0;
    // Without a level, or with an empty one, the 7 x 7 default stays and nothing is divided by
    // zero. updateDialog reads this size and doesn't work it out again.
    if (auto level = data::Registery::getLevel();
        level && level->widthInTiles > 0 && level->heightInTiles > 0) {
        cellSize = mirel::MrlPoint(oddCell(mapSize.x / level->widthInTiles),
                                   oddCell(mapSize.y / level->heightInTiles));
    }
}

void DvMapDialog::show(std::function<void()> callback) {
    MrlSlidingDialog::show(std::move(callback));
    updateDialog();
}

void DvMapDialog::updateDialog() {
    auto level = data::Registery::getLevel();
    if (!level || !mapBitmap) return;
    const double cw = cellSize.x, ch = cellSize.y;
    mapShape.clear();
    for (int row = 0; row < level->heightInTiles; ++row) {
        for (int col = 0; col < level->widthInTiles; ++col) {
            Tile* tile = level->getGameTile(col, row);
            if (!tile) continue;
            const Palette* palette = paletteOf(tile->visibility);
            if (!palette) continue;
            const double X = col * cw, Y = row * ch;
            uint32_t colour = palette->floor;
            // A door that doesn't block movement keeps the floor colour.
            if (level->isBlockingMovement(col, row, false))
                colour = tile->isDoor ? palette->door : palette->wall;
            mapShape.beginFill(colour, 0.7);
            mapShape.drawRect(X, Y, cw, ch);
            mapShape.endFill();
            // Stairs win over loot: a tile with both shows the stairs alone.
            if (tile->isStairs) {
                mapShape.beginFill(STAIRS, 0.7);
                mapShape.drawTriangle(X - 1, Y - 2, X + 1 + cw, Y - 2, X + cw / 2, Y + ch);
                mapShape.drawTriangle(X + 2, Y, X - 2 + cw, Y, X + cw / 2, Y + ch - 4);
                mapShape.endFill();
            } else if (!tile->loots.empty()) {
                // In a 7-pixel cell the insets of 2 and 3 leave a 3 x 3 square with a 1 x 1 core.
                mapShape.beginFill(palette->loot, 0.7);
                mapShape.drawRect(X + 2, Y + 2, cw - 4, ch - 4);
                mapShape.endFill();
                mapShape.beginFill(palette->lootCore, 1);
                mapShape.drawRect(X + 3, Y + 3, cw - 6, ch - 6);
                mapShape.endFill();
            }
            // Sensed and remembered cells give no monster away. The last actor alone is looked at,
            // and if it isn't a DvMob the cell gets no dot.
            if (tile->visibility == mirel::Visibility::IN_SIGHT && !tile->actors.empty()) {
                if (auto mob = std::dynamic_pointer_cast<DvMob>(tile->actors.back())) {
                    mapShape.beginFill(static_cast<uint32_t>(mob->averageColor), 1);
                    mapShape.drawCircle(X + cw / 2, Y + ch / 2, 0.5 * cw - 1);
                    mapShape.endFill();
                    mapShape.beginFill(MONSTER_CORE, 1);
                    mapShape.drawCircle(X + cw / 2, Y + ch / 2, 0.3 * cw - 1);
                    mapShape.endFill();
                }
            }
        }
    }
    // Comes after all the cells, so that none covers the marker. In tile column 10 with 7-pixel
    // cells, px is 10 * 7 + 3.5 = 73.5. Without a hero the previous centre stays.
    if (auto hero = data::Registery::getPlayer<DvPlayer>()) {
        const mirel::MrlPoint& at = *hero->getTilePos();
        px = at.x * cw + cw / 2;
        py = at.y * ch + ch / 2;
        mapShape.beginFill(HERO_INNER, 0.7);
        mapShape.drawCircle(px, py, 0.45 * cw - 1);
        mapShape.endFill();
        mapShape.beginFill(HERO_OUTER, 0.7);
        mapShape.drawCircle(px, py, 0.7 * cw - 1);
        mapShape.endFill();
    }
    // Fills at 0.7 opacity would let the old picture show through without this wipe. clearRect has
    // to cover mapSize, or stale pixels remain.
    mapBitmap->fillRect({static_cast<int>(clearRect.x), static_cast<int>(clearRect.y),
                         static_cast<int>(clearRect.width), static_cast<int>(clearRect.height)},
                        0);
    mapShape.draw(*mapBitmap);
    mapSprite->loadSuppliedGraphic(mapBitmap);
}

// With the bitmap gone, a later updateDialog returns early.
void DvMapDialog::destroy() {
    if (_destroyed) return;
    MrlSlidingDialog::destroy();
    mapBitmap.reset();
}

} // namespace dv
