#include "platform/LocalStoreSqlite.h"

#include <SDL.h>
#include <sqlite3.h>

#include <cstdio>

namespace platform {

namespace {

void report(sqlite3* db, const char* what) {
    std::fprintf(stderr, "local store: %s: %s\n", what, db ? sqlite3_errmsg(db) : "out of memory");
}

// Finalizes on every path out of a query.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

} // namespace

std::string LocalStoreSqlite::defaultPath() {
    char* dir = SDL_GetPrefPath("", "duvessa");
    if (!dir) return {};
    std::string path = std::string(dir) + "store.sqlite";
    SDL_free(dir);
    return path;
}

std::shared_ptr<LocalStoreSqlite> LocalStoreSqlite::open(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        report(db, "cannot open the database");
        sqlite3_close(db);
        return nullptr;
    }
    // A save is rare and small; waiting briefly for another process beats failing it.
    sqlite3_busy_timeout(db, 250);
    std::shared_ptr<LocalStoreSqlite> store(new LocalStoreSqlite(db));
    // The table statement also proves the file is a database.
    if (!store->exec("PRAGMA synchronous=FULL") ||
        !store->exec(
            "CREATE TABLE IF NOT EXISTS slots (name TEXT PRIMARY KEY NOT NULL, record TEXT NOT NULL)"))
        return nullptr;
    return store;
}

LocalStoreSqlite::~LocalStoreSqlite() {
    sqlite3_close(_db);
}

bool LocalStoreSqlite::exec(const char* sql) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        report(_db, sql);
        return false;
    }
    return true;
}

std::optional<LocalStoreRecord> LocalStoreSqlite::load(const std::string& slot) {
    Statement q(_db, "SELECT record FROM slots WHERE name = ?1");
    if (!q.stmt || sqlite3_bind_text(q.stmt, 1, slot.data(), static_cast<int>(slot.size()),
                                     SQLITE_TRANSIENT) != SQLITE_OK) {
        report(_db, "cannot read a slot");
        return std::nullopt;
    }
    int rc = sqlite3_step(q.stmt);
    if (rc == SQLITE_DONE) return LocalStoreRecord{};
    if (rc != SQLITE_ROW) {
        report(_db, "cannot read a slot");
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
    int size = sqlite3_column_bytes(q.stmt, 0);
    auto record = text ? LocalStoreRecord::fromJson(std::string_view(text, static_cast<size_t>(size)))
                       : std::optional<LocalStoreRecord>{};
    if (!record) {
        std::fprintf(stderr, "local store: slot \"%s\" holds no record; read as empty\n", slot.c_str());
        return LocalStoreRecord{};
    }
    return record;
}

bool LocalStoreSqlite::save(const std::string& slot, const LocalStoreRecord& record) {
    std::string json = record.toJson();
    if (!exec("BEGIN IMMEDIATE")) return false;
    bool ok = false;
    {
        Statement q(_db, "INSERT INTO slots (name, record) VALUES (?1, ?2) "
                         "ON CONFLICT(name) DO UPDATE SET record = excluded.record");
        ok = q.stmt &&
             sqlite3_bind_text(q.stmt, 1, slot.data(), static_cast<int>(slot.size()), SQLITE_TRANSIENT) ==
                 SQLITE_OK &&
             sqlite3_bind_text64(q.stmt, 2, json.data(), json.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
                 SQLITE_OK &&
             sqlite3_step(q.stmt) == SQLITE_DONE;
        if (!ok) report(_db, "cannot write a slot");
    }
    if (ok && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (ok) report(_db, "cannot commit a slot");
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

} // namespace platform
