/*
 * Lays out the two belts and the sliding inventory panel, ties their cells to the hero's bag, and
 * handles the menu and help buttons. BagDialog puts the belts straight on the display, while the
 * paperdoll, backpack and item box live in its SlidingBagDialog. addSlotsToBag must run after
 * construction, since it walks the finished grids. The two press methods first ask PlayScreen
 * whether the HUD may act, and with a panel in the way they hide it and call themselves again.
 */
#include "dv/ui/bag/BagDialog.h"

#include "assets/pictures/MobileUiInventoryBox.h"
#include "assets/sound/MenuItemClick.h"
#include "data/Configuration.h"
#include "data/Registery.h"
#include "dv/DvBag.h"
#include "dv/DvEquipSlot.h"
#include "dv/DvPlayer.h"
#include "dv/ui/GameUI.h"
#include "dv/ui/PlayScreen.h"
#include "dv/ui/bag/DvInventoryProxy.h"
#include "dv/ui/panels/DvItemInfoDialog.h"
#include "dv/ui/panels/DvPanelContainer.h"
#include "mirel/MrlGraphics.h"
#include "mirel/SoundEffectsManager.h"

#include <cmath>

namespace dv {

namespace {

constexpr double PANEL_WIDTH = 338;
constexpr double PANEL_HEIGHT = 283;

void click() {
    mirel::SoundEffectsManager::play(MenuItemClick::soundClass());
}

} // namespace

SlidingBagDialog::SlidingBagDialog(const std::shared_ptr<GameUI>& display, int backpackCount,
                                   const std::vector<std::string>& equipmentNames)
    : MrlSlidingDialog(std::floor(mirel::MrlGraphics::width / 2.0 - PANEL_WIDTH / 2 - 10), 0, PANEL_WIDTH,
                       PANEL_HEIGHT, TOP, true),
      gameui(display) {
    // The percentages split the panel into columns and rows, less 20 pixels of margin per column.
    // For 338 by 283 this gives L = 165, R = 132, U = 212 and D = 70.
    const int L = static_cast<int>(std::floor(PANEL_WIDTH * DIVISOR_V_PERCENT / 100.0 - 20));
    const int R = static_cast<int>(std::floor(PANEL_WIDTH * (100 - DIVISOR_V_PERCENT) / 100.0 - 20));
    const int U = static_cast<int>(std::floor(PANEL_HEIGHT * DIVISOR_H_PERCENT / 100.0));
    const int D = static_cast<int>(std::floor(PANEL_HEIGHT * (100 - DIVISOR_H_PERCENT) / 100.0));

    paperdollDialog = std::make_shared<mirel::MrlDialog>(OUTER_BORDER, TOP_BORDER, L - 10, U - 10);
    paperdollDialog->setBackgroundGraphic(MobileUiInventoryBox::imageClass());
    add(paperdollDialog);

    // With those sizes the backpack starts at y = 212 - 38 - 8 = 166 and is 165 + 132 = 297 wide.
    backpack = std::make_shared<DvBackpackGrid>(backpackCount, 13, U - 38 - 8, L + R, D);
    backpack->zIndex = 2;
    add(backpack);

    clothingAndRings = std::make_shared<DvClothingGrid>(equipmentNames, 9, 2, paperdollDialog->width,
                                                        paperdollDialog->height);
    paperdollDialog->add(clothingAndRings);

    itemInfoDialog = std::make_shared<DvItemInfoDialog>(L + GAP - 27, -8, R + 50, 12 + U - 10);
    itemInfoDialog->zIndex = 3;
    add(itemInfoDialog);

    // These keys are static members of the proxy class, so the choice holds for every proxy and
    // not just for this panel's.
    DvInventoryProxy::backgroundKey = &mirel::DvGraphicKey::ItemBG;
    DvInventoryProxy::backgroundSelectedKey = &mirel::DvGraphicKey::ItemSelectedBG;
}

void SlidingBagDialog::show(std::function<void()> callback) {
    if (auto hero = data::Registery::getPlayer<DvPlayer>(); hero && hero->bag)
        hero->bag->setInventoryChargeArcsVisible(true);
    MrlSlidingDialog::show(std::move(callback));
    if (itemInfoDialog) itemInfoDialog->clearInfo();
}

// The selection is dropped with the panel, so no item stays chosen while the cells are out of
// reach. The charge arcs are left on here and go off in hidden.
void SlidingBagDialog::hide(std::function<void()> callback) {
    MrlSlidingDialog::hide(std::move(callback));
    if (itemInfoDialog) itemInfoDialog->clearInfo();
    DvInventoryProxy::clearSelection();
}

void SlidingBagDialog::hidden() {
    MrlSlidingDialog::hidden();
    if (auto hero = data::Registery::getPlayer<DvPlayer>(); hero && hero->bag)
        hero->bag->setInventoryChargeArcsVisible(false);
}

void SlidingBagDialog::destroy() {
    // The guard makes a second call harmless. The child dialogs are destroyed and released before
    // the base class tears down the rest.
    if (_destroyed) return;
    if (paperdollDialog) paperdollDialog->destroy();
    if (itemInfoDialog) itemInfoDialog->destroy();
    gameui.reset();
    paperdollDialog.reset();
    itemInfoDialog.reset();
    MrlSlidingDialog::destroy();
}

BagDialog::BagDialog(const std::shared_ptr<GameUI>& display, int spellCount, int potionCount,
                     int backpackCount, const std::vector<std::string>& equipmentNames)
    : gameui(display) {
    const double W = mirel::MrlGraphics::width, H = mirel::MrlGraphics::height;
    // Both belts are placed from the screen's size: at a width of 480 the spell belt starts at x =
    // 403 and the potion belt at 240 - 170 = 70.
    equippedSpells = std::make_shared<DvSpellGrid>(spellCount, W - 77, 10, 84, 380);
    equippedSpells->zIndex = 1;
    equippedConsumables = std::make_shared<DvPotionGrid>(potionCount, W / 2 - 170, H - 37, 340, 37);
    // Without a display the belts are still built, so their cells can be bound to a bag.
    if (display) {
        display->add(equippedSpells);
        display->add(equippedConsumables);
    }
    slidingPart = std::make_shared<SlidingBagDialog>(display, backpackCount, equipmentNames);
    equippedSpells->bakeInBounds(W - 70, 0, 84, 380, false);
    // The picture follows the belt on any width (the two agree at 480).
    equippedConsumables->bakeInBounds(W / 2 - 170, H - 56, 340, 56, true);
}

// The grids are taken in the same order as in addSlotsToBag; a change to one order needs the same
// change in the other.
std::vector<DvInventoryCellPtr> BagDialog::allCells() const {
    std::vector<DvInventoryCellPtr> all;
    for (const auto* grid : std::initializer_list<const DvInventoryGrid*>{
             equippedConsumables.get(), equippedSpells.get(), slidingPart->clothingAndRings.get(),
             slidingPart->backpack.get()})
        all.insert(all.end(), grid->cells.begin(), grid->cells.end());
    return all;
}

void BagDialog::addSlotsToBag(DvBag& bag) {
    for (const auto& cell : equippedConsumables->cells)
        bag.addSlot(cell, &DvEquipSlot::POTION);
    for (const auto& cell : equippedSpells->cells)
        bag.addSlot(cell, &DvEquipSlot::SPELL);
    // Paperdoll cells bring their own equipment type, unlike the belts, where one type serves the
    // whole grid. Backpack cells are bound with none.
    for (const auto& cell : slidingPart->clothingAndRings->cells)
        bag.addSlot(cell, cell->equipType);
    for (const auto& cell : slidingPart->backpack->cells)
        bag.addSlot(cell, nullptr);
}

bool BagDialog::hotkeys() {
    const auto& bindings = data::Configuration::bindings;
    // The spell belt goes first, and once it reports a use the potion belt is not asked, so one
    // call uses an item from one belt at most.
    if (equippedSpells->respondToHotkeys(bindings.spells)) return true;
    return equippedConsumables->respondToHotkeys(bindings.potions);
}

bool BagDialog::overlapsPoint(double px, double py, bool plain) {
    return equippedSpells->overlapsPoint(px, py, plain) || equippedConsumables->overlapsPoint(px, py, plain);
}

void BagDialog::pressMenu(bool playClick) {
    if (!PlayScreen::hudTakesInput()) return;
    if (playClick) click();
    auto panels = DvPanelContainer::instance.lock();
    if (panels && panels->currentPanel) {
        // The press is repeated once the panel is hidden and goes through all the checks again. It
        // uses the default of no click, so the sound is not played twice.
        panels->hideCurrentPanel([] { pressMenu(); });
        return;
    }
    auto display = GameUI::getInstance();
    if (display) display->setActive(false);
    // The menu comes from a replaceable function, which may be unset or return null; then no
    // screen is pushed.
    if (GameUI::menuScreen)
        if (auto menu = GameUI::menuScreen()) mirel::MrlGraphics::pushState(menu);
}

void BagDialog::pressHelp(bool playClick) {
    // Cleared before any check, so a refused press also leaves it false. It turns true only on the
    // way to the inventory's help.
    GameUI::showInvHelp = false;
    if (!PlayScreen::hudTakesInput()) return;
    // Not null here, because hudTakesInput has just found the same screen.
    const auto play = PlayScreen::current();
    if (play->helpShown()) return;
    auto display = GameUI::getInstance();
    if (display) display->setActive(false);
    auto panels = DvPanelContainer::instance.lock();
    // The inventory has to be tested before the general case: it is a current panel too, and would
    // otherwise be hidden instead of explained.
    if (panels && panels->currentPanel && panels->currentPanel == panels->panelInventory) {
        if (playClick) click();
        GameUI::showInvHelp = true;
        play->showHelp();
    } else if (panels && panels->currentPanel) {
        if (playClick) click();
        panels->hideCurrentPanel([] { pressHelp(); });
    } else {
        if (playClick) click();
        play->showHelp();
    }
}

} // namespace dv
