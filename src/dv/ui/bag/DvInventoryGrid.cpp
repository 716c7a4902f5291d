/*
 * Lays out the four groups of inventory cells: backpack, paperdoll, potion belt and spell belt.
 * The constructors call addCell, which enters a cell both in the cells list and among the dialog's
 * children, and then choose the cell's pictures. No bag slot is bound here; an item is reached
 * through the icon a cell holds, as respondToHotkeys does. kill takes down the icons before their
 * cells and empties the list, so a killed grid answers no hotkey.
 */
#include "dv/ui/bag/DvInventoryGrid.h"

#include "assets/pictures/MobileUiBeltHorizontal.h"
#include "assets/sheets/MobileUiBeltVertical.h"
#include "assets/sheets/SpriteEquipmentIcons.h"
#include "data/Registery.h"
#include "dv/DvEquipSlot.h"
#include "dv/DvItem.h"
#include "dv/DvPlayer.h"
#include "dv/ui/bag/DvInventoryProxy.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"

#include <cmath>

namespace dv {

using K = mirel::DvGraphicKey;

DvInventoryGrid::DvInventoryGrid(double px, double py, double w, double h) : MrlDialog(px, py, w, h) {}

// The order of these calls fixes the hotkey index of a cell, and the backpack relies on it to find
// its last cell.
DvInventoryCellPtr DvInventoryGrid::addCell(const DvEquipSlot* type, double px, double py, double size) {
    auto cell = std::make_shared<DvInventoryCell>(type, px, py, size, size);
    cells.push_back(cell);
    add(cell);
    return cell;
}

bool DvInventoryGrid::respondToHotkeys(const std::vector<std::string>& keys) {
    const auto& keyboard = mirel::MrlGraphics::keys;
    if (!keyboard) return false;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cells beyond the end of keys have no hotkey. An empty cell or a refused use moves on to
        // the next cell, so with two keys pressed together the second can still act.
        if (i >= keys.size() || !keyboard->justPressed(keys[i])) continue;
        const auto& proxy = cells[i]->getProxy();
        if (!proxy) continue;
        // Held: the use may empty the slot.
        auto item = proxy->item.lock();
        if (item && item->tryToActivate(true)) return true;
    }
    return false;
}

void DvInventoryGrid::kill() {
    for (const auto& cell : cells) {
        if (!cell->exists) continue;
        // The local pointer keeps the icon alive through the call, even if the cell lets go of it
        // meanwhile.
        if (auto proxy = cell->getProxy()) proxy->destroy();
        cell->kill();
    }
    cells.clear();
    destroy();
    MrlDialog::kill();
}

DvBackpackGrid::DvBackpackGrid(int count, double px, double py, double w, double h)
    : DvInventoryGrid(px, py, w, h) {
    // Rounds up, so an odd count makes one cell more: 7 gives 4 columns and 8 cells. A count of 0
    // gives no cells, hence the check before back().
    const int columns = (count + 1) / 2;
    const int size = DvClothingGrid::getCellSize();
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With 54 pixel cells the columns lie 66 apart and the rows at -3 and 50, so the rows
            // share one pixel line.
            auto cell = addCell(nullptr, (size + 12) * c, -3 + (size - 1) * r, size);
            cell->setGraphicKeys(K::EquipmentCellBG, &K::EqCellBGHighlight, &K::CellGlow);
        }
    }
    if (!cells.empty()) {
        const auto& trash = cells.back();
        trash->isTrashCell = true;
        // Replaces the keys set in the loop; just the highlight differs.
        trash->setGraphicKeys(K::EquipmentCellBG, &K::DropCellBGHighlight, &K::CellGlow);
    }
}

const std::vector<DvClothingGrid::SlotName>& DvClothingGrid::slotNames() {
    static const std::vector<SlotName> names = {
        {"shoes", &DvEquipSlot::SHOES},     {"gloves", &DvEquipSlot::GLOVES}, {"armor", &DvEquipSlot::ARMOR},
        {"jewelry", &DvEquipSlot::JEWELRY}, {"weapon", &DvEquipSlot::WEAPON}, {"hat", &DvEquipSlot::HAT},
    };
    return names;
}

// Matched by index with the names given to the constructor: the left column from the bottom up,
// then the right one.
const std::vector<mirel::MrlPoint>& DvClothingGrid::cell_positions() {
    static const std::vector<mirel::MrlPoint> places = {{-1, 108}, {-1, 54}, {-1, 2},
                                                        {65, 108}, {65, 54}, {65, 2}};
    return places;
}

// The result points into a static table and stays valid; an unknown name gives null.
const DvClothingGrid::SlotName* DvClothingGrid::getEquipmentTypeInfo(const std::string& name) {
    for (const auto& entry : slotNames())
        if (entry.name == name) return &entry;
    return nullptr;
}

mirel::MrlSpritePtr DvClothingGrid::getIcon(const std::string& name) {
    auto sprite = SpriteEquipmentIcons::instance
                      ? SpriteEquipmentIcons::instance->getIcon(name, 16, 2)
                      : mirel::MrlSpriteSheet::getSprite(SpriteEquipmentIcons::imageClass(), 0, 16, 2);
    sprite->x = 16;
    sprite->y = 16;
    sprite->setAlpha(0.3);
    return sprite;
}

DvClothingGrid::DvClothingGrid(const std::vector<std::string>& names, double px, double py, double w,
                               double h)
    : DvInventoryGrid(px, py, w, h) {
    const auto& places = cell_positions();
    for (size_t i = 0; i < names.size() && i < places.size(); ++i) {
        const SlotName* info = getEquipmentTypeInfo(names[i]);
        // An unknown name still gets a cell, with a null type. The first place, -1 and 108,
        // becomes -6 and 103.
        auto cell = addCell(info ? info->type : nullptr, places[i].x - 5, places[i].y - 5, getCellSize());
        cell->setGraphicKeys(K::EquipmentCellBG, &K::EqCellBGHighlight, &K::CellGlow);
        cell->icon = getIcon(names[i]);
        cell->add(cell->icon);
    }
}

DvPotionGrid::DvPotionGrid(int count, double px, double py, double w, double h)
    : DvInventoryGrid(px, py, w, h) {
    belt = std::make_shared<mirel::MrlSprite>(0, 0, &MobileUiBeltHorizontal::imageClass());
    belt->zIndex = -1;
    add(belt);
    for (int i = 0; i < count; ++i) {
        auto cell = addCell(&DvEquipSlot::POTION, 4 + 66 * i, -15, 64);
        cell->extendOverlap = mirel::MrlRect(-1, 7, 1, 100);
        cell->setGraphicKeys(K::EquipmentCellBG, &K::EqCellBGHighlight, &K::CellGlow);
        // Five cells get the hints 6, 7, 8, 9 and 0, the remainder turning 10 into 0.
        cell->setPopupHint((6 + i) % 10);
    }
    zIndex = 20;
    extendOverlap = mirel::MrlRect(0, 0, 0, 100);
}

// The cells start 15 above the grid's origin and have their own extended areas, so a point that
// misses the grid may still hit a cell.
bool DvPotionGrid::overlapsPoint(double px, double py, bool plain) {
    if (MrlDialog::overlapsPoint(px, py, plain)) return true;
    for (const auto& cell : cells)
        if (cell->overlapsPoint(px, py, plain)) return true;
    return false;
}

DvSpellGrid::DvSpellGrid(int count, double px, double py, double w, double h)
    : DvInventoryGrid(px, py, w, h) {
    belt = std::make_shared<mirel::MrlSprite>(6, -10);
    belt->loadGraphic(MobileUiBeltVertical::imageClass(), true, false, 71, 320);
    belt->setFrame(MobileUiBeltVertical::instance
                       ? MobileUiBeltVertical::instance->getSpriteIndex("belt_vert_metal")
                       : 0);
    belt->zIndex = 0;
    add(belt);
    for (int i = 0; i < count; ++i) {
        // The step of 58 is less than the size of 64, so neighbours overlap by 6.
        auto cell = addCell(&DvEquipSlot::SPELL, 10, 10 + 58 * i, 64);
        cell->extendOverlap = mirel::MrlRect(-9, i == 0 ? -100 : 3, 100, -3);
        cell->zIndex = 1;
        cell->setGraphicKeys(K::EquipmentCellBG, &K::EqCellBGHighlight, &K::CellGlow);
        cell->setPopupHint(i + 1);
    }
    extendOverlap = mirel::MrlRect(0, -100, 100, 0);
}

} // namespace dv
