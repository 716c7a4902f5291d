#include "platform/LocalStoreMemory.h"

namespace platform {

std::optional<LocalStoreRecord> LocalStoreMemory::load(const std::string& slot) {
    if (_failOpen) return std::nullopt;
    ++_loads;
    auto it = _slots.find(slot);
    return it == _slots.end() ? LocalStoreRecord{} : it->second;
}

bool LocalStoreMemory::save(const std::string& slot, const LocalStoreRecord& record) {
    if (_failFlush) return false;
    ++_flushes;
    _slots[slot] = record;
    return true;
}

std::optional<LocalStoreRecord> LocalStoreMemory::stored(const std::string& slot) const {
    auto it = _slots.find(slot);
    if (it == _slots.end()) return std::nullopt;
    return it->second;
}

} // namespace platform
