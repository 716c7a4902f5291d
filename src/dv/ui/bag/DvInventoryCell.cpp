/*
 * Draws one cell of the belts, paperdoll or backpack and turns presses on it into uses, selections
 * and swaps. The item is shown through a DvInventoryProxy, which the item itself keeps and the
 * cell adds as a child. With the inventory closed, a press on a belt cell uses its item; with it
 * open, the first press chooses a proxy and the next one swaps it or drops the choice. The chosen
 * proxy is shared by all cells, and update reads it to set highlight and glow.
 */
#include "dv/ui/bag/DvInventoryCell.h"

#include "assets/pictures/ButtonSprite.h"
#include "assets/sheets/SpriteEquipmentIcons.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "dv/DvEquipSlot.h"
#include "dv/DvItem.h"
#include "dv/DvItemSlot.h"
#include "dv/DvPlayer.h"
#include "dv/ui/PlayScreen.h"
#include "dv/ui/bag/DvInventoryProxy.h"
#include "dv/ui/panels/DvPanelContainer.h"
#include "mirel/GraphicCache.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlLog.h"
#include "mirel/MrlMouse.h"
#include "platform/Event.h"

namespace dv {

DvInventoryCell::DvInventoryCell(const DvEquipSlot* type, double px, double py, double w, double h)
    : MrlDialog(px, py, w, h), equipType(type) {
    frame = std::make_shared<ButtonSprite>(0, 0);
    add(frame);
    // Without a stage no mouse handler is made, so such a cell can show items but does not answer
    // presses.
    if (mirel::MrlGraphics::getStage()) {
        _downHandler = mirel::makeHandler([this](platform::Event& e) { onMouseDown(e); });
        addEventListener(platform::events::MOUSE_DOWN, _downHandler, true, 6);
    }
}

DvInventoryCell::~DvInventoryCell() = default;

void DvInventoryCell::setGraphicKeys(const mirel::DvGraphicKey& backgroundKey,
                                     const mirel::DvGraphicKey* highlightKey,
                                     const mirel::DvGraphicKey* glowKey) {
    // The two sprites are made on the first call only; later calls just load other graphics into
    // them. A missing highlight or glow key falls back on the background's.
    if (!bgHighlight) {
        bgHighlight = std::make_shared<mirel::MrlSprite>(5, 5);
        bgHighlight->zIndex = 1;
        bgHighlight->visible = false;
        add(bgHighlight);
        bgGlow = std::make_shared<mirel::MrlSprite>(-12, -12);
        bgGlow->zIndex = -3;
        bgGlow->visible = false;
        add(bgGlow);
    }
    setBackgroundKey(backgroundKey);
    bgHighlight->loadCachedGraphic(highlightKey ? *highlightKey : backgroundKey);
    bgGlow->loadCachedGraphic(glowKey ? *glowKey : backgroundKey);
    if (isTrashCell) becomeTrashCell();
}

void DvInventoryCell::becomeTrashCell() {
    if (SpriteEquipmentIcons::instance) {
        auto mark = SpriteEquipmentIcons::instance->getIcon("destroy", 16, 2);
        mark->x = 19;
        mark->y = 8;
        mark->setAlpha(0.3);
        add(mark);
    }
    auto label = std::make_shared<mirel::MrlText>(5, 37, static_cast<int>(width),
                                                  data::Resources::getString("UI_DESTROY"), true,
                                                  "FontAnonymousPro", 12, 0xFFFFFF, "center");
    label->setFormat("FontAnonymousPro", 12, 0xFFFFFF, "center", 0x010101);
    label->zIndex = 10;
    label->setAlpha(0.3);
    add(label);
}

void DvInventoryCell::showItem(const std::shared_ptr<DvItem>& item) {
    if (!item) {
        setProxy(nullptr);
        return;
    }
    auto proxy = DvInventoryProxy::of(*item);
    // An item gets its proxy the first time it is shown and keeps it, so moving it to another cell
    // reuses the same icon.
    if (!item->inventoryProxy) {
        proxy = std::make_shared<DvInventoryProxy>(item);
        item->inventoryProxy = proxy;
    }
    if (!proxy) return;
    proxy->visible = true;
    if (item->isSpell()) proxy->updateCharge();
    setProxy(proxy);
}

const std::shared_ptr<DvInventoryProxy>&
DvInventoryCell::setProxy(const std::shared_ptr<DvInventoryProxy>& proxy) {
    // The old proxy must leave the children before the member is overwritten, or the cell would
    // lose track of it.
    if (_proxy) remove(_proxy);
    _proxy = proxy;
    if (_proxy) {
        add(_proxy);
        // Updating at once puts the new icon in its place without waiting for the next frame.
        update();
    }
    if (icon) icon->visible = !_proxy;
    mirel::MrlGraphics::rebakeAll = true;
    return _proxy;
}

// A swap must suit both ends: the chosen item has to fit this slot, and this slot's item, or null
// if empty, has to fit the slot the chosen one came from. So a ring cannot be exchanged for a
// potion if the ring's old slot refuses potions.
bool DvInventoryCell::isDraggedItemAcceptable() const {
    auto chosen = DvInventoryProxy::selected();
    if (!chosen) return false;
    auto chosenItem = chosen->item.lock();
    if (!chosenItem) return false;
    // An item whose use is still under way (a spell in flight) stays where it is.
    if (isTrashCell && chosenItem->isActive) return false;
    auto own = slot.lock();
    // A cell bound to no slot has no rule of its own and takes whatever is chosen.
    if (!own) return true;
    if (!own->couldTakeItem(chosenItem.get())) return false;
    auto from = chosenItem->itemSlot.lock();
    return !from || from->couldTakeItem(own->item.get());
}

void DvInventoryCell::onMouseDown(platform::Event& event) {
    if (!exists || !visible || !active) return;
    if (!PlayScreen::hudTakesInput()) return;
    const auto& mouse = mirel::MrlGraphics::mouse;
    if (!mouse) return;
    auto panels = DvPanelContainer::instance.lock();
    const bool inventoryOpen =
        panels && panels->currentPanel && panels->currentPanel == panels->panelInventory;
    const bool over = overlapsPoint(mouse->x, mouse->y);
    // While the inventory is closed only spell and potion cells react. The event is stopped just
    // for a press that hits one, so others travel on.
    if (!inventoryOpen) {
        if (over && equipType && (*equipType == DvEquipSlot::SPELL || *equipType == DvEquipSlot::POTION)) {
            event.stopPropagation();
            mirel::MrlGraphics::rebakeAll = true;
            activateItem();
        }
        return;
    }
    if (!over) return;
    if (auto chosen = DvInventoryProxy::selected()) {
        // Pressing the chosen item's own cell, or one that cannot take it, drops the choice
        // instead of swapping.
        if (isDraggedItemAcceptable() && _proxy != chosen) {
            // The destination is set only for the length of the swap call and released right
            // after, so the cell does not keep a reference to itself.
            theCellBeingHoveredOver = std::static_pointer_cast<DvInventoryCell>(shared_from_this());
            chosen->triggerUserInvokedSwap();
            theCellBeingHoveredOver.reset();
        } else {
            DvInventoryProxy::clearSelection();
        }
    } else if (_proxy) {
        // With nothing chosen yet, a press on a filled cell makes its proxy the chosen one. An
        // empty cell changes nothing, but still stops the event.
        DvInventoryProxy::theProxyBeingDragged = _proxy;
    }
    mirel::MrlGraphics::rebakeAll = true;
    event.stopPropagation();
}

void DvInventoryCell::activateItem() {
    if (!_proxy) return;
    // A dying hero acts no more, by hotkey or by tap.
    auto hero = data::Registery::getPlayer<DvPlayer>();
    if (hero && hero->isDying) return;
    // Held: the use may empty the slot and drop the icon.
    auto held = _proxy->item.lock();
    if (!held || !held->computeIsReadyToActivate()) return;
    mirel::MrlLog::append("Using an item");
    held->tryToActivate();
}

void DvInventoryCell::update() {
    MrlDialog::update();
    auto chosen = DvInventoryProxy::selected();
    const bool isChosen = _proxy && _proxy == chosen;
    // The chosen proxy is left out, so the cell does not pull it back to its resting place 8 right
    // and 7 down from the corner.
    if (_proxy && !isChosen) {
        _proxy->x = x + 8;
        _proxy->y = y + 7;
    }
    if (background) background->visible = !isChosen;
    if (bgHighlight) bgHighlight->visible = isChosen;
    if (bgGlow) {
        auto own = slot.lock();
        // Only slots with an equipment type glow, and only while the chosen item could be swapped
        // in. Untyped ones stay dark even when they would accept it.
        bgGlow->visible = own && own->equipmentType && isDraggedItemAcceptable();
    }
}

void DvInventoryCell::destroy() {
    if (_destroyed) return;
    // The highlight sprites are destroyed and released ahead of the base class, and the guard
    // above keeps this from happening twice.
    if (bgGlow) bgGlow->destroy();
    if (bgHighlight) bgHighlight->destroy();
    bgGlow.reset();
    bgHighlight.reset();
    MrlDialog::destroy();
}

} // namespace dv
