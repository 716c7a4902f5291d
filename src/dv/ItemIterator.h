#pragma once

#include "dv/DvItemSlot.h"

#include <vector>

namespace dv {

// Walks the items of a bag's live slot array: those of one type (any type
// for null), skipping backpack slots unless told otherwise.
class ItemIterator {
public:
    ItemIterator(const std::vector<DvItemSlotPtr>& walked, const DvEquipSlot* type, bool equippedOnly = true)
        : slots(&walked), equipmentType(type), mustBeEquipped(equippedOnly) {}

    const std::vector<DvItemSlotPtr>* slots;
    size_t nextIndex = 0;
    const DvEquipSlot* equipmentType;
    bool mustBeEquipped;

    bool hasNext();
    // The next item; null when there is none.
    DvItemPtr next();
    // The same, without taking a reference, for walks that change no slot.
    DvItem* nextInPlace();
};

} // namespace dv
