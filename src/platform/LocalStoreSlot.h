#pragma once

#include "platform/LocalStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// One named slot of the local store, opened: its record lives in memory and
// reaches the device only at flush.
class LocalStoreSlot {
public:
    // Opens the slot in the store of this run (LocalStore::shared); a slot
    // never written opens empty. Null when the store cannot be opened or read.
    static std::shared_ptr<LocalStoreSlot> open(const std::string& name);

    const std::string& name() const { return _name; }
    LocalStoreRecord& data() { return _data; }
    const LocalStoreRecord& data() const { return _data; }

    // Makes the record the slot's stored record in one transaction; false
    // when the store refused it (the previous stored record stands, the
    // record in memory is kept).
    bool flush();
    // Makes the record this JSON text holds (LocalStoreRecordWriter's) the
    // slot's stored record in one transaction, for a caller that keeps its
    // values in its own form; the record in memory is left as it is. False
    // as for flush.
    bool flushJson(std::string_view json);
    // Forgets every key, then flushes.
    bool erase();
    // The slot's stored record copied aside (LocalStore::keepDamaged).
    std::string keepDamaged() const { return _store->keepDamaged(_name); }

    LocalStoreSlot(std::shared_ptr<LocalStore> store, std::string name, LocalStoreRecord data)
        : _store(std::move(store)), _name(std::move(name)), _data(std::move(data)) {}

private:
    std::shared_ptr<LocalStore> _store;
    std::string _name;
    LocalStoreRecord _data;
};

} // namespace platform
