/*
 * Exercises the SQLite store on real files, and the in-memory store beside it, for what must
 * outlive reopening, damage, a held lock and a failed write. The file tests share a fixture that
 * gives each a folder and a database path. Where damage is needed, they write it past the store,
 * as raw bytes or through a plain SQLite connection, and then open the store again to see what it
 * reads, logs and keeps. Slots find their store through the one installed for the whole process,
 * so a test that installs one has to be followed by its removal.
 */
#include "platform/LocalStoreMemory.h"
#include "platform/LocalStoreSlot.h"
#include "platform/LocalStoreSqlite.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The process id and the test's name make the folder, so two runs at the same time do not meet in
// one database. path is a plain member that a test may point elsewhere.
class LocalStoreFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("duvessa-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "store.sqlite").string();
    }
    void TearDown() override {
        // The installed store outlives the test body, so it is let go before its files are
        // deleted, and the next test starts without it.
        LocalStore::install(nullptr);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string path;
};

// The number shows in the record: sample(1) holds the ints 1 and 2, sample(2) holds 2 and 3. A
// comparison therefore tells which save was read back.
LocalStoreRecord sample(int n) {
    LocalStoreRecord r;
    r.setText("version", "1.3");
    r.setInts("ints", {n, n + 1});
    return r;
}

} // namespace

TEST_F(LocalStoreFiles, SlotsPersistAcrossReopeningTheDatabase) {
    {
        auto store = LocalStoreSqlite::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->load("duvessa"), LocalStoreRecord{});
        ASSERT_TRUE(store->save("duvessa", sample(1)));
        ASSERT_TRUE(store->save("vorngame", sample(7)));
        ASSERT_TRUE(store->save("duvessa", sample(2)));
    }
    // The first store went out of scope with its block, so these reads come from the file: the
    // later save to a slot won, and the other slot kept its own.
    auto store = LocalStoreSqlite::open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->load("duvessa"), sample(2));
    EXPECT_EQ(store->load("vorngame"), sample(7));
}

TEST_F(LocalStoreFiles, SlotNamesAreDataNotSql) {
    auto store = LocalStoreSqlite::open(path);
    ASSERT_TRUE(store);
    // Pasted between quotes into a statement, this name would end the text and drop the table.
    // Both records reading back shows that the table survived.
    const std::string name = "x'); DROP TABLE slots; --";
    ASSERT_TRUE(store->save(name, sample(3)));
    ASSERT_TRUE(store->save("other", sample(4)));
    EXPECT_EQ(store->load(name), sample(3));
    EXPECT_EQ(store->load("other"), sample(4));
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Finds whole databases set aside, not copies of single records, whose names carry the slot
// between store.sqlite and damaged. Sorted because a directory is listed in no fixed order.
std::vector<fs::path> asides(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("store.sqlite.damaged-")) found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found;
}

TEST_F(LocalStoreFiles, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    // A real store whose second page (the slots table) is overwritten.
    auto damagedPage = [&] {
        {
            auto store = LocalStoreSqlite::open(path);
            ASSERT_TRUE(store);
            ASSERT_TRUE(store->save("duvessa", sample(1)));
        }
        std::string bytes = contents(path);
        // The fill starts at byte 4096, so a shorter file would put its start past the end. The
        // first 4096 bytes stay as SQLite wrote them, so the damage lies behind a sound header.
        ASSERT_GT(bytes.size(), 4096u);
        std::fill(bytes.begin() + 4096, bytes.end(), '\xff');
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"text", [&] { std::ofstream(path) << std::string(4096, 'x'); }},
        {"a header and then noise",
         [&] { std::ofstream(path) << "SQLite format 3" << std::string(5000, '\x7f'); }},
        {"a damaged page", damagedPage},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A folder each: the same message twice in a run is said once.
        const fs::path folder = dir / std::to_string(++n);
        fs::create_directories(folder);
        path = (folder / "store.sqlite").string();
        c.make();
        const std::string before = contents(path);

        ::testing::internal::CaptureStderr();
        auto store = LocalStoreSqlite::open(path);
        // The second open meets the fresh store the first one made, so it adds neither another
        // file nor another log line. Both handles use one file: what one saves, the other loads
        // below.
        auto again = LocalStoreSqlite::open(path);
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(store) << c.what << ": " << log;
        EXPECT_EQ(store->load("duvessa"), LocalStoreRecord{}) << c.what;
        ASSERT_TRUE(store->save("duvessa", sample(2))) << c.what;
        EXPECT_EQ(again->load("duvessa"), sample(2)) << c.what;

        // Kept whole beside the fresh store, and said once.
        auto moved = asides(folder);
        ASSERT_EQ(moved.size(), 1u) << c.what;
        EXPECT_EQ(contents(moved[0]), before) << c.what;
        size_t lines = std::count(log.begin(), log.end(), '\n');
        EXPECT_EQ(lines, 1u) << c.what << ": " << log;
        EXPECT_NE(log.find("moved aside as " + moved[0].filename().string()), std::string::npos) << log;
    }
}

// Each pass writes over the fresh store that the pass before left at path, so three damaged files
// in turn need three names of their own.
TEST_F(LocalStoreFiles, AnEarlierDamagedFileIsNeverOverwritten) {
    for (const char* text : {"first damage", "second damage", "third damage"}) {
        std::ofstream(path) << text << std::string(4096, '-');
        ASSERT_TRUE(LocalStoreSqlite::open(path));
    }
    auto moved = asides(dir);
    ASSERT_EQ(moved.size(), 3u);
    std::set<std::string> kept;
    for (const auto& m : moved)
        kept.insert(contents(m).substr(0, 12));
    // Twelve characters tell the three apart; "second damage" has thirteen and loses its last. A
    // set is compared because the names need not sort in the order of the damage.
    EXPECT_EQ(kept, (std::set<std::string>{"first damage", "second damag", "third damage"}));
    // A sound store stays where it is.
    ASSERT_TRUE(LocalStoreSqlite::open(path));
    EXPECT_EQ(asides(dir).size(), 3u);
}

TEST_F(LocalStoreFiles, AStoreInAMissingFolderDoesNotOpen) {
    EXPECT_FALSE(LocalStoreSqlite::open((dir / "missing-dir" / "store.sqlite").string()));
}

TEST_F(LocalStoreFiles, ARowThatIsNoRecordReadsEmptyAndCanBeOverwritten) {
    {
        // Opening creates the slots table that the plain INSERT below relies on.
        auto store = LocalStoreSqlite::open(path);
        ASSERT_TRUE(store);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // One row is JSON cut short, the other is complete JSON but an array and not an object. Both
    // must read as an empty record.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO slots VALUES ('duvessa', '{\"ints\":[1,2'), ('b', '[1]')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = LocalStoreSqlite::open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->load("duvessa"), LocalStoreRecord{});
    EXPECT_EQ(store->load("b"), LocalStoreRecord{});
    ASSERT_TRUE(store->save("duvessa", sample(5)));
    EXPECT_EQ(store->load("duvessa"), sample(5));
}

// The copies of one slot's records beside the store, by name.
std::vector<fs::path> recordCopies(const fs::path& dir, const std::string& slot) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("store.sqlite." + slot + ".damaged-"))
            found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found;
}

TEST_F(LocalStoreFiles, ADamagedRecordIsCopiedBesideTheStoreBeforeItCanBeOverwritten) {
    const std::string truncated = R"({"version":"1.3","ints":[1,2)";
    {
        auto store = LocalStoreSqlite::open(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->save("duvessa", sample(1)));
        ASSERT_TRUE(store->save("vorngame", sample(2)));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* cut = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "UPDATE slots SET record = ?1 WHERE name = 'duvessa'", -1, &cut, nullptr),
        SQLITE_OK);
    sqlite3_bind_text(cut, 1, truncated.data(), static_cast<int>(truncated.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(cut), SQLITE_DONE);
    sqlite3_finalize(cut);
    sqlite3_close(db);

    // Two runs read it before anything writes: one copy, named in the log.
    for (int run = 0; run < 2; ++run) {
        // Makes the second pass behave like a new process: a message already said in a run is not
        // repeated, yet each pass expects the line in its log.
        LocalStoreSqlite::resetStatics();
        ::testing::internal::CaptureStderr();
        auto store = LocalStoreSqlite::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->load("duvessa"), LocalStoreRecord{});
        EXPECT_EQ(store->load("vorngame"), sample(2));
        const std::string log = ::testing::internal::GetCapturedStderr();
        const auto copies = recordCopies(dir, "duvessa");
        // Still one on the second pass: reading the same damaged bytes again adds no copy.
        ASSERT_EQ(copies.size(), 1u) << "run " << run;
        EXPECT_EQ(contents(copies[0]), truncated);
        EXPECT_NE(log.find("slot \"duvessa\" holds a damaged record"), std::string::npos) << log;
        EXPECT_NE(log.find("a copy is kept as " + copies[0].filename().string()), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
    // The next save writes over the slot; the copy stays, and the store
    // still holds its two slots only.
    auto store = LocalStoreSqlite::open(path);
    ASSERT_TRUE(store->save("duvessa", sample(3)));
    EXPECT_EQ(store->load("duvessa"), sample(3));
    ASSERT_EQ(recordCopies(dir, "duvessa").size(), 1u);
    EXPECT_EQ(contents(recordCopies(dir, "duvessa")[0]), truncated);
    EXPECT_TRUE(asides(dir).empty());
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* names = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM slots ORDER BY name", -1, &names, nullptr), SQLITE_OK);
    std::vector<std::string> slots;
    while (sqlite3_step(names) == SQLITE_ROW)
        slots.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
    sqlite3_finalize(names);
    sqlite3_close(db);
    EXPECT_EQ(slots, (std::vector<std::string>{"duvessa", "vorngame"}));

    // A record the reader above refuses is kept the same way, by request;
    // a slot's name cannot lead the copy out of the store's folder.
    const fs::path first = recordCopies(dir, "duvessa")[0];
    // The slot now holds the sound sample(3), and keepDamaged copies it all the same: it does not
    // judge the record. Its bytes differ from the earlier copy, and a second file appears.
    const std::string said = store->keepDamaged("duvessa");
    auto copies = recordCopies(dir, "duvessa");
    ASSERT_EQ(copies.size(), 2u);
    const fs::path second = copies[0] == first ? copies[1] : copies[0];
    EXPECT_EQ(said, "a copy is kept as " + second.filename().string());
    EXPECT_EQ(contents(second), sample(3).toJson());
    ASSERT_TRUE(store->save("../up", sample(4)));
    // Both dots and the slash become underscores, so "../up" gives "___up"; position 0 means the
    // message starts with this text.
    EXPECT_EQ(store->keepDamaged("../up").find("a copy is kept as store.sqlite.___up.damaged-"), 0u);
    EXPECT_EQ(store->keepDamaged("never written"), "the slot holds nothing to keep");
}

TEST_F(LocalStoreFiles, ASaveThatCannotCommitKeepsThePreviousRecord) {
    auto store = LocalStoreSqlite::open(path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->save("duvessa", sample(1)));
    // Another connection holding the write lock makes the commit impossible.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->save("duvessa", sample(2)));
    // Released before the load, so that the load shows what was kept and not the effect of the
    // lock.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store->load("duvessa"), sample(1));
    EXPECT_TRUE(store->save("duvessa", sample(2)));
    EXPECT_EQ(store->load("duvessa"), sample(2));
}

// A record given as its text is stored byte for byte and reads back as its
// record; between saves the store holds no lock, so another process can
// write.
TEST_F(LocalStoreFiles, ARecordTextIsStoredAsGivenAndNoLockOutlivesASave) {
    const std::string text = sample(8).toJson();
    auto store = LocalStoreSqlite::open(path);
    ASSERT_TRUE(store);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(store->saveJson("duvessa", i == 2 ? text : sample(i).toJson()));
    EXPECT_EQ(store->load("duvessa"), sample(8));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT record FROM slots WHERE name = 'duvessa'", -1, &row, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(std::string(static_cast<const char*>(sqlite3_column_blob(row, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(row, 0))),
              text);
    sqlite3_finalize(row);
    // The store is still open here; a lock it had kept after its last save would make this
    // statement fail as busy.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    LocalStoreMemory memory;
    ASSERT_TRUE(memory.saveJson("duvessa", text));
    EXPECT_EQ(memory.stored("duvessa"), sample(8));
    // Text that does not parse is refused, and the record saved before it stays.
    EXPECT_FALSE(memory.saveJson("duvessa", "{\"cut"));
    EXPECT_EQ(memory.stored("duvessa"), sample(8));
}

TEST_F(LocalStoreFiles, TheDefaultDatabaseLivesInTheUserDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv that follows may invalidate the pointer getenv gave.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    std::string def = LocalStoreSqlite::defaultPath();
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(def, (dir / "duvessa" / "store.sqlite").string());
    // SetUp made only the outer folder; working out the default path creates the duvessa folder in
    // it.
    EXPECT_TRUE(fs::is_directory(dir / "duvessa"));
}

TEST_F(LocalStoreFiles, SlotsOpenFromTheInstalledStore) {
    auto file = LocalStoreSqlite::open(path);
    ASSERT_TRUE(file);
    LocalStore::install(file);
    auto slot = LocalStoreSlot::open("vorngame");
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->data().empty());
    slot->data().setNumber("volume", 0.5);
    ASSERT_TRUE(slot->flush());
    EXPECT_EQ(LocalStoreSlot::open("vorngame")->data().getNumber("volume"), 0.5);
    ASSERT_TRUE(slot->erase());
    EXPECT_TRUE(LocalStoreSlot::open("vorngame")->data().empty());
}

TEST(LocalStoreMemory, FailsOnOpenOrFlushWhenToldTo) {
    auto memory = std::make_shared<LocalStoreMemory>();
    LocalStore::install(memory);
    memory->setFailOpen(true);
    EXPECT_FALSE(LocalStoreSlot::open("duvessa"));
    memory->setFailOpen(false);
    auto slot = LocalStoreSlot::open("duvessa");
    ASSERT_TRUE(slot);

    slot->data().setInt("a", 1);
    ASSERT_TRUE(slot->flush());
    memory->setFailFlush(true);
    // The change reaches the slot's data only: with the flush refused, the store still has 1.
    slot->data().setInt("a", 2);
    EXPECT_FALSE(slot->flush());
    EXPECT_FALSE(slot->erase());
    EXPECT_EQ(memory->stored("duvessa")->getInt("a"), 1);
    // Only the flush that worked is counted, not the refused flush or erase.
    EXPECT_EQ(memory->flushes(), 1);
    // This test has no fixture to uninstall the store for it.
    LocalStore::install(nullptr);
}
