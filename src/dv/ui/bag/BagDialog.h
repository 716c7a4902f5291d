#pragma once

#include "dv/ui/bag/DvInventoryGrid.h"
#include "mirel/MrlDialog.h"
#include "mirel/MrlSlidingDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dv {

class DvBag;
class DvItemInfoDialog;
class GameUI;

// The inventory panel: the paperdoll with the six equipment cells, the
// backpack with the trash cell, and the item information box.
class SlidingBagDialog : public mirel::MrlSlidingDialog {
public:
    static constexpr int OUTER_BORDER = 10;
    static constexpr int TOP_BORDER = 0;
    static constexpr int GAP = 15;
    static constexpr int DIVISOR_H_PERCENT = 75;
    static constexpr int DIVISOR_V_PERCENT = 55;

    std::weak_ptr<GameUI> gameui;
    mirel::MrlDialogPtr paperdollDialog;
    std::shared_ptr<DvClothingGrid> clothingAndRings;
    std::shared_ptr<DvBackpackGrid> backpack;
    std::shared_ptr<DvItemInfoDialog> itemInfoDialog;

    SlidingBagDialog(const std::shared_ptr<GameUI>& gameui, int backpackCount,
                     const std::vector<std::string>& equipmentNames);

    void show(std::function<void()> callback = nullptr) override;
    void hide(std::function<void()> callback = nullptr) override;
    void hidden() override;
    void destroy() override;
};

// The belts on screen and the inventory panel, made once per game by the
// display: binds the cells to the hero's bag and answers the belt hotkeys.
class BagDialog {
public:
    std::weak_ptr<GameUI> gameui;
    std::shared_ptr<DvSpellGrid> equippedSpells;
    std::shared_ptr<DvPotionGrid> equippedConsumables;
    std::shared_ptr<SlidingBagDialog> slidingPart;

    // Adds both belts to the display.
    BagDialog(const std::shared_ptr<GameUI>& gameui, int spellCount, int potionCount, int backpackCount,
              const std::vector<std::string>& equipmentNames);

    // One slot per cell: potion belt, spell belt, paperdoll, backpack (the
    // trash cell gets none).
    void addSlotsToBag(DvBag& bag);
    // The spell belt's keys, then the potion belt's; true when an item was used.
    bool hotkeys();
    bool overlapsPoint(double x, double y, bool plain = false);
    // Every cell, in binding order, the trash cell last.
    std::vector<DvInventoryCellPtr> allCells() const;

    // The in-game menu over the play screen, once the open panel is hidden.
    static void pressMenu(bool playClick = false);
    // The help overlay: the inventory's help over the open inventory panel,
    // the general help once any other open panel is hidden.
    static void pressHelp(bool playClick = true);
};

} // namespace dv
