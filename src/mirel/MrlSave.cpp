/*
 * Binds a named local storage slot, then erases or flushes it, logging a warning and returning
 * false when no slot is bound or opening or flushing fails.
 */
#include "mirel/MrlSave.h"

#include "mirel/MrlGraphics.h"

namespace mirel {

bool MrlSave::bound(const char* operation) {
    if (_slot) return true;
    MrlGraphics::log(std::string("WARNING: You must call MrlSave.bind()\nbefore calling MrlSave.") +
                     operation + "().");
    return false;
}

bool MrlSave::bind(const std::string& slotName) {
    // The previous slot is released first, so a failed bind leaves nothing bound.
    _slot.reset();
    name = slotName;
    _slot = platform::LocalStoreSlot::open(slotName);
    if (!_slot) {
        MrlGraphics::log("WARNING: There was a problem binding to\nthe shared object data from MrlSave.");
        name.clear();
        return false;
    }
    return true;
}

bool MrlSave::forceSave(int /*minimumSize*/) {
    if (!bound("forceSave")) return false;
    if (!_slot->flush()) {
        MrlGraphics::log("WARNING: There was a problem flushing\nthe shared object data from MrlSave.");
        return false;
    }
    return true;
}

bool MrlSave::erase(int minimumSize) {
    if (!bound("erase")) return false;
    // The data is cleared before the flush, so it stays cleared in memory even when this returns
    // false.
    _slot->data().clear();
    return forceSave(minimumSize);
}

} // namespace mirel
