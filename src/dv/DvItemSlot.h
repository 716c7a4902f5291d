#pragma once

#include "dv/DvItem.h"

#include <memory>

namespace dv {

class DvBag;
class DvItemCell;

// One place of a bag: holds at most one item, of its type, or of any type
// when it has none (a backpack slot). An item in a typed slot is equipped.
class DvItemSlot : public std::enable_shared_from_this<DvItemSlot> {
public:
    DvItemSlot(DvBag* bag, std::shared_ptr<DvItemCell> cell, const DvEquipSlot* type);

    // A slot without cell, typed by the item's type, holding the item.
    static std::shared_ptr<DvItemSlot> newIntrinsicSlot(DvBag* bag, const DvItemPtr& item);

    DvItemPtr item;
    // Null for a backpack slot.
    const DvEquipSlot* equipmentType = nullptr;
    std::shared_ptr<DvItemCell> cell;
    // The bag that owns the slot; null once the bag is gone.
    DvBag* bag = nullptr;

    // Puts the item (or nothing) into the slot, taking it out of any other
    // slot first; the former item is only let go. Returns the item held
    // afterwards, which is the former one when the slot cannot take the item.
    DvItemPtr swapItem(const DvItemPtr& newItem);
    // Adds the item's count to the held stack when they stack.
    bool stackItem(const DvItem& other);
    bool canStackItem(const DvItem& other) const;
    bool couldTakeItem(const DvItem* candidate) const;
    // Whether a slot of the type (none for a backpack slot) holds an item of
    // the other.
    static bool takes(const DvEquipSlot* slotType, const DvEquipSlot* itemType) {
        return !slotType || (itemType && *itemType == *slotType);
    }
    bool isPassive() const { return equipmentType == nullptr; }
    // Holds an item of that type (of any type for null).
    bool hasItemOfType(const DvEquipSlot* type) const;
    const DvItemPtr& currentItem() const { return item; }
};

using DvItemSlotPtr = std::shared_ptr<DvItemSlot>;

} // namespace dv
