/*
 * Keeps records in a map by slot, with switches that make loading or saving fail and counters of
 * the calls that got through.
 */
#include "platform/LocalStoreMemory.h"

#include <algorithm>

namespace platform {

std::optional<LocalStoreRecord> LocalStoreMemory::load(const std::string& slot) {
    // Returns before counting, so loads() leaves out failed attempts.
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

bool LocalStoreMemory::saveJson(const std::string& slot, std::string_view json) {
    auto record = LocalStoreRecord::fromJson(json);
    // Going through save() applies the flush switch and counter here too; text that does not parse
    // reaches neither.
    return record && save(slot, *record);
}

std::string LocalStoreMemory::keepDamaged(const std::string& slot) {
    auto it = _slots.find(slot);
    if (it == _slots.end()) return "the slot holds nothing to keep";
    const std::pair<std::string, LocalStoreRecord> copy(slot, it->second);
    // Slot and record must both match to count as a duplicate, so equal records from two slots are
    // both kept.
    if (std::find(_kept.begin(), _kept.end(), copy) == _kept.end()) _kept.push_back(copy);
    return "a copy is kept in memory";
}

std::optional<LocalStoreRecord> LocalStoreMemory::stored(const std::string& slot) const {
    auto it = _slots.find(slot);
    // Unlike load(), this tells a slot never written from one holding an empty record.
    if (it == _slots.end()) return std::nullopt;
    return it->second;
}

} // namespace platform
