#pragma once

#include "platform/LocalStoreRecord.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The local persistent store: named slots, each holding one record. The
// product keeps them in one SQLite database in the user's data folder; tests
// install an in-memory store.
class LocalStore {
public:
    virtual ~LocalStore() = default;

    // The slot's record, empty for a slot never written; nullopt when the
    // store cannot be read.
    virtual std::optional<LocalStoreRecord> load(const std::string& slot) = 0;
    // Replaces the slot's record durably, all or nothing: on false the
    // previous record is still the slot's.
    virtual bool save(const std::string& slot, const LocalStoreRecord& record) = 0;
    // The same for a record given as its JSON text, as LocalStoreRecordWriter
    // writes it: stored as it is, without a record built in between.
    virtual bool saveJson(const std::string& slot, std::string_view json) = 0;
    // Copies the slot's record, as stored, to a place of its own beside the
    // store, so that the next save cannot write over a record that could not
    // be read or was refused. The same bytes are kept once; nothing kept is
    // ever deleted. Says what became of them, for the caller's log line
    // ("a copy is kept as NAME", or why none could be made).
    virtual std::string keepDamaged(const std::string& slot) = 0;

    // The store of this run: the installed one, else the database in the
    // user's data folder, opened on first use. Null while it cannot be opened;
    // every call after a failure tries again.
    static std::shared_ptr<LocalStore> shared();
    // Replaces the store of this run (tests, tools); null goes back to the
    // default database, opened again on the next use.
    static void install(std::shared_ptr<LocalStore> store);
};

} // namespace platform
