/*
 * Keeps the run's store in one function-local static, which shared() fills on first use and
 * install() replaces.
 */
#include "platform/LocalStore.h"

#include "platform/LocalStoreSqlite.h"

namespace platform {

namespace {
std::shared_ptr<LocalStore>& current() {
    static std::shared_ptr<LocalStore> store;
    return store;
}
} // namespace

std::shared_ptr<LocalStore> LocalStore::shared() {
    auto& store = current();
    if (!store) {
        std::string path = LocalStoreSqlite::defaultPath();
        // An empty path leaves the pointer null, so the next call tries again.
        if (!path.empty()) store = LocalStoreSqlite::open(path);
    }
    return store;
}

void LocalStore::install(std::shared_ptr<LocalStore> store) {
    current() = std::move(store);
}

} // namespace platform
