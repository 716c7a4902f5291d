#pragma once

#include "dv/ui/bag/DvInventoryCell.h"
#include "mirel/MrlDialog.h"
#include "mirel/MrlSprite.h"

#include <memory>
#include <string>
#include <vector>

namespace dv {

class DvEquipSlot;

// The base of every grid of inventory cells: the cells in creation order,
// whose index is the index of their hotkey.
class DvInventoryGrid : public mirel::MrlDialog {
public:
    std::vector<DvInventoryCellPtr> cells;

    explicit DvInventoryGrid(double x = 0, double y = 0, double width = 100, double height = 100);

    // Uses the item of the first cell, in cell order, whose key (by name, one
    // per cell) was just pressed and whose item takes the use.
    bool respondToHotkeys(const std::vector<std::string>& keys);
    // Destroys the icons and kills the cells, then the grid.
    void kill() override;

protected:
    DvInventoryCellPtr addCell(const DvEquipSlot* type, double x, double y, double size);
};

// The backpack: two rows of cells without type, the last the trash cell.
class DvBackpackGrid : public DvInventoryGrid {
public:
    DvBackpackGrid(int count, double x, double y, double width = 100, double height = 100);
};

// The paperdoll's six equipment cells.
class DvClothingGrid : public DvInventoryGrid {
public:
    struct SlotName {
        std::string name;
        const DvEquipSlot* type;
    };
    static const std::vector<SlotName>& slotNames();
    static const std::vector<mirel::MrlPoint>& cell_positions();
    static const SlotName* getEquipmentTypeInfo(const std::string& name);
    static constexpr int getCellSize() { return 54; }

    DvClothingGrid(const std::vector<std::string>& names, double x, double y, double width = 100,
                   double height = 100);
    // The empty-slot picture of an equipment name.
    static mirel::MrlSpritePtr getIcon(const std::string& name);
};

// The potion belt at the bottom of the screen, hotkeys 6 to 0.
class DvPotionGrid : public DvInventoryGrid {
public:
    mirel::MrlSpritePtr belt;
    DvPotionGrid(int count, double x, double y, double width = 100, double height = 100);
    bool overlapsPoint(double x, double y, bool plain = false) override;
};

// The spell belt on the right edge, hotkeys 1 to 5.
class DvSpellGrid : public DvInventoryGrid {
public:
    mirel::MrlSpritePtr belt;
    DvSpellGrid(int count, double x, double y, double width = 100, double height = 100);
};

} // namespace dv
