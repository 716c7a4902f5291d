/*
 * Ties a slot name to its store and an in-memory record, which open loads and flush writes back
 * whole.
 */
#include "platform/LocalStoreSlot.h"

namespace platform {

std::shared_ptr<LocalStoreSlot> LocalStoreSlot::open(const std::string& name) {
    auto store = LocalStore::shared();
    if (!store) return nullptr;
    auto record = store->load(name);
    if (!record) return nullptr;
    return std::make_shared<LocalStoreSlot>(std::move(store), name, std::move(*record));
}

bool LocalStoreSlot::flush() {
    return _store->save(_name, _data);
}

bool LocalStoreSlot::flushJson(std::string_view json) {
    return _store->saveJson(_name, json);
}

bool LocalStoreSlot::erase() {
    // Memory is cleared first and stays empty even when the flush fails.
    _data.clear();
    return flush();
}

} // namespace platform
