/*
 * Walks the slots by index: hasNext() skips to a match, and either form of next takes it and steps
 * past.
 */
#include "dv/ItemIterator.h"

namespace dv {

// Repeatable: on a matching slot it stays put until next() or nextInPlace() steps on.
bool ItemIterator::hasNext() {
    while (nextIndex < slots->size()) {
        const DvItemSlot& slot = *(*slots)[nextIndex];
        if (slot.hasItemOfType(equipmentType) && !(mustBeEquipped && slot.isPassive())) break;
        ++nextIndex;
    }
    return nextIndex < slots->size();
}

DvItemPtr ItemIterator::next() {
    if (!hasNext()) return nullptr;
    return (*slots)[nextIndex++]->item;
}

DvItem* ItemIterator::nextInPlace() {
    if (!hasNext()) return nullptr;
    return (*slots)[nextIndex++]->item.get();
}

} // namespace dv
