#pragma once

#include "platform/LocalStore.h"

#include <map>
#include <utility>
#include <vector>

namespace platform {

// A local store held in memory, for tests: it can be told to fail when a
// slot is opened (loaded) or flushed (saved).
class LocalStoreMemory : public LocalStore {
public:
    std::optional<LocalStoreRecord> load(const std::string& slot) override;
    bool save(const std::string& slot, const LocalStoreRecord& record) override;
    // Kept as the record the text holds; false for a text that is no record.
    bool saveJson(const std::string& slot, std::string_view json) override;
    std::string keepDamaged(const std::string& slot) override;

    void setFailOpen(bool fail) { _failOpen = fail; }
    void setFailFlush(bool fail) { _failFlush = fail; }
    // Direct access to what the store holds, bypassing the failure switches.
    std::optional<LocalStoreRecord> stored(const std::string& slot) const;
    void put(const std::string& slot, const LocalStoreRecord& record) { _slots[slot] = record; }
    // The records kept by keepDamaged, oldest first.
    const std::vector<std::pair<std::string, LocalStoreRecord>>& kept() const { return _kept; }
    int loads() const { return _loads; }
    int flushes() const { return _flushes; }

private:
    std::map<std::string, LocalStoreRecord> _slots;
    std::vector<std::pair<std::string, LocalStoreRecord>> _kept;
    bool _failOpen = false;
    bool _failFlush = false;
    int _loads = 0;
    int _flushes = 0;
};

} // namespace platform
