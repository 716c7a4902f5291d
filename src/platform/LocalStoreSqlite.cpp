#include "platform/LocalStoreSqlite.h"

#include <SDL.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>

namespace platform {

namespace {

// Every opener of the store in a run retries a failed open; each message
// still reaches stderr once per run.
std::mutex sayLock;
std::set<std::string> said;

void say(const std::string& text) {
    std::lock_guard<std::mutex> hold(sayLock);
    if (said.insert(text).second) std::fprintf(stderr, "local store: %s\n", text.c_str());
}

void report(sqlite3* db, const char* what) {
    say(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// "store.sqlite.damaged-20261229-121500" (or "store.sqlite.duvessa.damaged-..."
// for one slot's record), with "-2", "-3"... after it when an earlier one of
// that second is there: none is ever overwritten.
std::filesystem::path asideName(const std::filesystem::path& path) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string base = path.string() + ".damaged-" + stamp;
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

// Moves the damaged database aside; false when it could not be moved. Its
// journal, if any, SQLite has already dealt with while opening it.
bool moveAside(const std::string& path, const std::string& why) {
    namespace fs = std::filesystem;
    fs::path from(path);
    fs::path aside = asideName(from);
    std::error_code ec;
    fs::rename(from, aside, ec);
    if (ec) {
        say(from.string() + " is damaged (" + why + ") and could not be moved aside: " + ec.message());
        return false;
    }
    say(from.string() + " was damaged (" + why + "); moved aside as " + aside.filename().string() +
        ", starting a fresh store");
    return true;
}

// A slot's name as part of a file name: letters, digits, '-' and '_' only,
// so that no name reaches another folder.
std::string fileSafe(const std::string& slot) {
    std::string out = slot;
    for (char& c : out)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return out;
}

// An earlier copy beside the store (BASE.damaged-...) that holds exactly
// these bytes: a record still damaged at the next start is not copied again.
std::optional<std::filesystem::path> keptBefore(const std::filesystem::path& base, const std::string& bytes) {
    namespace fs = std::filesystem;
    const fs::path dir = base.has_parent_path() ? base.parent_path() : fs::path(".");
    const std::string prefix = base.filename().string() + ".damaged-";
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        std::error_code sizeError;
        if (!file.filename().string().starts_with(prefix) || fs::file_size(file, sizeError) != bytes.size() ||
            sizeError)
            continue;
        std::ifstream in(file, std::ios::binary);
        const std::string held{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (held == bytes) return file;
    }
    return std::nullopt;
}

// The bytes in a new file, on the device (with the folder's entry) before
// the caller goes on to write over the slot. A file left half-written is
// removed: it is no copy.
bool writeNew(const std::filesystem::path& file, const std::string& bytes, std::string& why) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    if (!ok) why = std::strerror(errno);
    ::close(fd);
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return false;
    }
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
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

void LocalStoreSqlite::resetStatics() {
    std::lock_guard<std::mutex> hold(sayLock);
    said.clear();
}

std::string LocalStoreSqlite::defaultPath() {
    char* dir = SDL_GetPrefPath("", "duvessa");
    if (!dir) return {};
    std::string path = std::string(dir) + "store.sqlite";
    SDL_free(dir);
    return path;
}

std::shared_ptr<LocalStoreSqlite> LocalStoreSqlite::open(const std::string& path) {
    std::string damage;
    auto store = openOnce(path, damage);
    if (store || damage.empty() || !moveAside(path, damage)) return store;
    return openOnce(path, damage);
}

std::shared_ptr<LocalStoreSqlite> LocalStoreSqlite::openOnce(const std::string& path, std::string& damage) {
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
    std::shared_ptr<LocalStoreSqlite> store(new LocalStoreSqlite(db, path));
    // The table statement also proves the file is a database, and the quick
    // check that its pages are whole (the store is a few pages).
    for (const char* sql :
         {"PRAGMA synchronous=FULL",
          "CREATE TABLE IF NOT EXISTS slots (name TEXT PRIMARY KEY NOT NULL, record TEXT NOT NULL)"}) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) continue;
        if (isDamage(sqlite3_errcode(db)))
            damage = sqlite3_errmsg(db);
        else
            report(db, sql);
        return nullptr;
    }
    Statement check(db, "PRAGMA quick_check");
    rc = check.stmt ? sqlite3_step(check.stmt) : sqlite3_errcode(db);
    if (rc == SQLITE_ROW) {
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        if (first && std::string(first) == "ok") return store;
        damage = "its pages fail the quick check";
        return nullptr;
    }
    if (isDamage(rc))
        damage = sqlite3_errmsg(db);
    else
        report(db, "PRAGMA quick_check");
    return nullptr;
}

LocalStoreSqlite::~LocalStoreSqlite() {
    // A statement left unfinalized would keep the connection open.
    for (sqlite3_stmt* q : _queries)
        sqlite3_finalize(q);
    sqlite3_close(_db);
}

sqlite3_stmt* LocalStoreSqlite::query(Query which) {
    static const char* const sql[QueryCount] = {"BEGIN IMMEDIATE",
                                                "INSERT INTO slots (name, record) VALUES (?1, ?2) ON "
                                                "CONFLICT(name) DO UPDATE SET record = excluded.record",
                                                "COMMIT", "ROLLBACK"};
    if (!_queries[which] && sqlite3_prepare_v3(_db, sql[which], -1, SQLITE_PREPARE_PERSISTENT,
                                               &_queries[which], nullptr) != SQLITE_OK) {
        report(_db, sql[which]);
        sqlite3_finalize(_queries[which]);
        _queries[which] = nullptr;
    }
    return _queries[which];
}

bool LocalStoreSqlite::run(Query which, const char* failure) {
    sqlite3_stmt* q = query(which);
    if (!q) return false;
    const bool done = sqlite3_step(q) == SQLITE_DONE;
    if (!done && failure) report(_db, failure);
    sqlite3_reset(q);
    return done;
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
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(q.stmt, 0));
    const std::string row =
        bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(q.stmt, 0))) : std::string();
    auto record = LocalStoreRecord::fromJson(row);
    if (!record) {
        // Kept before anything can write over it; the slot then reads as
        // never written, as a store without it would.
        say("slot \"" + slot + "\" holds a damaged record (not a whole JSON object); " +
            keepBytes(slot, row) + "; the slot reads as empty");
        return LocalStoreRecord{};
    }
    return record;
}

std::string LocalStoreSqlite::keepDamaged(const std::string& slot) {
    Statement q(_db, "SELECT record FROM slots WHERE name = ?1");
    const int rc = q.stmt && sqlite3_bind_text(q.stmt, 1, slot.data(), static_cast<int>(slot.size()),
                                               SQLITE_TRANSIENT) == SQLITE_OK
                       ? sqlite3_step(q.stmt)
                       : SQLITE_ERROR;
    if (rc == SQLITE_DONE) return "the slot holds nothing to keep";
    if (rc != SQLITE_ROW) return std::string("no copy could be made: ") + sqlite3_errmsg(_db);
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(q.stmt, 0));
    return keepBytes(slot, bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(q.stmt, 0)))
                                 : std::string());
}

std::string LocalStoreSqlite::keepBytes(const std::string& slot, const std::string& bytes) {
    const std::filesystem::path base = _path + "." + fileSafe(slot);
    if (auto before = keptBefore(base, bytes)) return "a copy is kept as " + before->filename().string();
    const std::filesystem::path file = asideName(base);
    std::string why;
    if (!writeNew(file, bytes, why))
        return "no copy could be made (" + file.filename().string() + ": " + why + ")";
    return "a copy is kept as " + file.filename().string();
}

bool LocalStoreSqlite::save(const std::string& slot, const LocalStoreRecord& record) {
    return saveJson(slot, record.toJson());
}

bool LocalStoreSqlite::saveJson(const std::string& slot, std::string_view json) {
    if (!run(Begin, "BEGIN IMMEDIATE")) return false;
    sqlite3_stmt* upsert = query(Upsert);
    // Bound without a copy: both outlive the step.
    const bool written =
        upsert &&
        sqlite3_bind_text(upsert, 1, slot.data(), static_cast<int>(slot.size()), SQLITE_STATIC) ==
            SQLITE_OK &&
        sqlite3_bind_text64(upsert, 2, json.data(), json.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK &&
        sqlite3_step(upsert) == SQLITE_DONE;
    if (!written) report(_db, "cannot write a slot");
    if (upsert) {
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
    }
    if (written && run(Commit, "cannot commit a slot")) return true;
    run(Rollback, nullptr);
    return false;
}

} // namespace platform
