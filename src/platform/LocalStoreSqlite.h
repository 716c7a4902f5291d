#pragma once

#include "platform/LocalStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The local store in one SQLite database: a slot is a row holding its record
// as JSON, and every save is one transaction, so a crash leaves the old or
// the new record, never half of one. Slot names and records are bound as
// statement parameters, never spliced into SQL.
class LocalStoreSqlite : public LocalStore {
public:
    // Null when the file cannot be opened or created. A file that is not a
    // database, or a damaged one, is moved aside as PATH.damaged-<UTC time>
    // (an earlier one is never overwritten) and a fresh
    // store is started in its place; that is logged once. Nothing is deleted.
    static std::shared_ptr<LocalStoreSqlite> open(const std::string& path);
    // "store.sqlite" in the user's data folder for the game ($XDG_DATA_HOME/duvessa/),
    // created if need be; empty when there is none.
    static std::string defaultPath();
    // Forgets which messages this run has said, so each is said again once
    // (test fixtures: a reset run stands for a new run).
    static void resetStatics();

    ~LocalStoreSqlite() override;
    LocalStoreSqlite(const LocalStoreSqlite&) = delete;
    LocalStoreSqlite& operator=(const LocalStoreSqlite&) = delete;

    // A row that is not a JSON object reads as an empty record, so a damaged
    // slot can still be written over; its bytes are first kept aside
    // (keepDamaged), which stderr reports.
    std::optional<LocalStoreRecord> load(const std::string& slot) override;
    bool save(const std::string& slot, const LocalStoreRecord& record) override;
    bool saveJson(const std::string& slot, std::string_view json) override;
    // The slot's row, byte for byte, in a new file PATH.SLOT.damaged-<UTC
    // time> beside the database (the slot's name reduced to letters, digits,
    // '-' and '_'), written through to the device; when an earlier such file
    // holds the same bytes, that one is named and no other is made.
    std::string keepDamaged(const std::string& slot) override;

private:
    LocalStoreSqlite(sqlite3* db, std::string path) : _db(db), _path(std::move(path)) {}
    std::string keepBytes(const std::string& slot, const std::string& bytes);
    // Null on failure; `damage` says why when the file itself is damaged.
    static std::shared_ptr<LocalStoreSqlite> openOnce(const std::string& path, std::string& damage);
    // The statements of a save, prepared by the first save and kept: parsing
    // them again cost a save more than its upsert. Null when they cannot be
    // prepared (the next save tries again).
    enum Query { Begin, Upsert, Commit, Rollback, QueryCount };
    sqlite3_stmt* query(Query which);
    // Steps a kept statement to its end and resets it; a failure is
    // reported under the given words unless they are null.
    bool run(Query which, const char* failure);

    sqlite3* _db;
    std::string _path;
    sqlite3_stmt* _queries[QueryCount] = {};
};

} // namespace platform
