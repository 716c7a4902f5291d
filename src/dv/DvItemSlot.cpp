/*
 * Keeps slot and item linked in both directions: the slot owns the item, and the item points back
 * to its slot. All changes of the link go through swapItem, which keeps an item in at most one
 * slot and then informs the cell, the icon and the bag.
 */
#include "dv/DvItemSlot.h"

#include "dv/DvBag.h"
#include "dv/DvItemCell.h"
#include "dv/DvItemIcon.h"

namespace dv {

DvItemSlot::DvItemSlot(DvBag* owningBag, std::shared_ptr<DvItemCell> boundCell, const DvEquipSlot* type)
    : equipmentType(type), cell(std::move(boundCell)), bag(owningBag) {}

// The slot must already be owned by a shared pointer when the item goes in, because swapItem calls
// shared_from_this; the constructor could not do this.
std::shared_ptr<DvItemSlot> DvItemSlot::newIntrinsicSlot(DvBag* owningBag, const DvItemPtr& held) {
    auto slot = std::make_shared<DvItemSlot>(owningBag, nullptr, held ? held->equipSlot : nullptr);
    slot->swapItem(held);
    return slot;
}

bool DvItemSlot::couldTakeItem(const DvItem* candidate) const {
    return !candidate || takes(equipmentType, candidate->equipSlot);
}

bool DvItemSlot::hasItemOfType(const DvEquipSlot* type) const {
    if (!item) return false;
    return !type || (item->equipSlot && *item->equipSlot == *type);
}

DvItemPtr DvItemSlot::swapItem(const DvItemPtr& newItem) {
    // A refused item and one already held both leave without any notice to cell or bag. A caller
    // tells a refusal by comparing the result with the item it passed.
    if (!couldTakeItem(newItem.get()) || newItem == item) return item;
    // Keeps this slot alive while the other slot lets the item go.
    auto self = shared_from_this();
    if (newItem) {
        auto other = newItem->itemSlot.lock();
        // Must come before the new link is set: the other slot resets the item's itemSlot as it
        // lets go and would otherwise wipe the link to this one.
        if (other && other != self) other->swapItem(nullptr);
    }
    if (item) item->itemSlot.reset();
    item = newItem;
    if (item) item->itemSlot = self;

    if (cell) cell->showItem(item);
    if (item && item->inventoryProxy) item->inventoryProxy->updatePopupText();
    // Only typed slots hold equipment, so moves within the backpack don't trouble the bag.
    if (equipmentType && bag) bag->onEquipmentChanged();
    return item;
}

// Below 1 the limit doesn't bind, and at 1 nothing stacks. With a limit of 5, 3 held and 2 added
// fit, while 3 and 3 are refused whole rather than split.
bool DvItemSlot::canStackItem(const DvItem& other) const {
    if (!item || item->spriteIndex != other.spriteIndex) return false;
    if (item->stackSizeMax < 1) return true;
    if (item->stackSizeMax > 1) return item->stackSize + other.stackSize <= item->stackSizeMax;
    return false;
}

// Only the count moves over; the other item is left unchanged, so the caller has to dispose of it.
bool DvItemSlot::stackItem(const DvItem& other) {
    if (!canStackItem(other)) return false;
    item->stackSize += other.stackSize;
    if (item->inventoryProxy) item->inventoryProxy->setIcon();
    return true;
}

} // namespace dv
