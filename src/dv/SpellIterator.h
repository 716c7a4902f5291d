#pragma once

#include "dv/ItemIterator.h"

namespace dv {

// The spells of a bag, equipped ones only unless told otherwise.
class SpellIterator {
public:
    explicit SpellIterator(const std::vector<DvItemSlotPtr>& walked, bool equippedOnly = true)
        : iterator(walked, &DvEquipSlot::SPELL, equippedOnly) {}

    ItemIterator iterator;

    bool hasNext() { return iterator.hasNext(); }
    DvItemPtr next() { return iterator.next(); }
    DvItem* nextInPlace() { return iterator.nextInPlace(); }
};

} // namespace dv
