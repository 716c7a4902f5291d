/*
 * Checks how LocalStoreIO keeps a save as named blocks over two flat arrays, one of integers and
 * one of texts, where each block records its start in both. A writer calls startWrite, then
 * startBlock and the values of each block, and completeWrite stores the whole in one go; a reader
 * seeks to a block and reads on from there. Streams share the loaded save but have their own
 * positions, and LocalStoreIO::reset makes the next stream load again. The fixture tests use a
 * store in memory that can be told to fail, and the last three use SQLite files in a temporary
 * directory.
 */
#include "data/io/SaveStoreFixture.h"
#include "platform/LocalStoreSqlite.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

using data::io::LocalStoreIO;
using platform::LocalStoreRecord;

namespace {

// Blocks as the level and the hero write them; every block holds one
// integer and one text naming it, except the "Item" block, which holds no text.
void writeSixBlocks(LocalStoreIO& io) {
    // startWrite makes the save begin empty. Without it the blocks would be added to those already
    // stored.
    io.startWrite();
    const char* names[] = {"Map", "Chest", "Item", "Chest", "Mob", "Player"};
    // The integer 100 + i tells which block was reached, since block i starts at integer i. The
    // texts fall one behind after "Item" at index 2: block 3 starts at text 2 and block 5 at text
    // 4.
    for (int i = 0; i < 6; ++i) {
        io.startBlock(names[i]);
        io.writeInt(100 + i);
        if (std::string(names[i]) != "Item") io.writeString(names[i]);
    }
}

// The game's slot's record as the store file holds it ("" when it has none).
std::string storedRecord(const std::string& path) {
    // Opens its own connection to the file instead of going through LocalStore, so the caller sees
    // the bytes as stored and not a copy held in memory.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT record FROM slots WHERE name = 'duvessa'", -1, &row, nullptr);
    std::string bytes;
    // When the query cannot be prepared, row stays null, the step does not return SQLITE_ROW and
    // the result is empty. The blob belongs to the statement, so it has to be copied before the
    // statement is finalized.
    if (sqlite3_step(row) == SQLITE_ROW)
        bytes.assign(static_cast<const char*>(sqlite3_column_blob(row, 0)),
                     static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    sqlite3_finalize(row);
    sqlite3_close(db);
    return bytes;
}

} // namespace

using LocalStoreIOTest = SaveStoreFixture;

// Having no save is a normal state: reads give 0 or no text and count as past the end, but nothing
// is logged.
TEST_F(LocalStoreIOTest, AFreshStoreHasNoSave) {
    LocalStoreIO io;
    EXPECT_TRUE(LocalStoreIO::isStoreOpen());
    EXPECT_FALSE(io.hasSave());
    EXPECT_EQ(io.seekToBlock("Map"), -1);
    EXPECT_EQ(io.readInt(), 0);
    EXPECT_EQ(io.readString(), std::nullopt);
    EXPECT_TRUE(io.readPastEnd());
    EXPECT_TRUE(logged.empty());
}

TEST_F(LocalStoreIOTest, SeekToBlockWalksBlocksOfOneName) {
    LocalStoreIO writer;
    writeSixBlocks(writer);
    ASSERT_TRUE(writer.completeWrite());

    LocalStoreIO io;
    EXPECT_TRUE(io.hasSave());
    struct Case {
        const char* name;
        int after;
        int found;
    };
    // The search begins just behind the index given as the second argument, so "Chest" after 1
    // gives 3 and after 3 gives -1. Any negative index searches from the start. The largest int
    // must give a miss, so adding one to it must not wrap round to the beginning. Names match with
    // their case.
    const Case cases[] = {
        {"Chest", -1, 1}, {"Chest", 1, 3},  {"Chest", 3, -1}, {"Player", -1, 5}, {"Map", -1, 0},
        {"Map", 0, -1},   {"Mob", -1, 4},   {"Item", 2, -1},  {"Chest", -7, 1},  {"Chest", 2147483647, -1},
        {"Nope", -1, -1}, {"chest", -1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(io.seekToBlock(c.name, c.after), c.found) << c.name << " " << c.after;

    // The "Item" block wrote no text, so it starts where the next "Chest" does.
    ASSERT_EQ(io.seekToBlock("Item"), 2);
    // Two texts, of "Map" and the first "Chest", come before this block. Reads do not stop where a
    // block ends, so readString here returns the text of the block behind it.
    EXPECT_EQ(io.stringSeek(), 2);
    EXPECT_EQ(io.readInt(), 102);
    EXPECT_EQ(io.readString(), "Chest");
    // The seek sets both positions from the block's own starts. The text position goes back from 3
    // to 2, because the read above had already used up this block's text.
    ASSERT_EQ(io.seekToBlock("Chest", 1), 3);
    EXPECT_EQ(io.intSeek(), 3);
    EXPECT_EQ(io.stringSeek(), 2);
    EXPECT_EQ(io.readInt(), 103);
    EXPECT_EQ(io.readString(), "Chest");

    // A miss leaves both positions where they were.
    EXPECT_EQ(io.seekToBlock("Nope"), -1);
    EXPECT_EQ(io.intSeek(), 4);
    EXPECT_EQ(io.stringSeek(), 3);

    // The last block starts at integer 5 and text 4, so one read of each kind uses up the six
    // integers and five texts without going past the end.
    ASSERT_EQ(io.seekToBlock("Player"), 5);
    EXPECT_EQ(io.readInt(), 105);
    EXPECT_EQ(io.readString(), "Player");
    EXPECT_FALSE(io.readPastEnd());
    EXPECT_EQ(io.readInt(), 0);
    EXPECT_EQ(io.readString(), std::nullopt);
    EXPECT_TRUE(io.readPastEnd());
    // A read past the end still moves its position on: from 6 to 7 for the integers and from 5 to
    // 6 for the texts.
    EXPECT_EQ(io.intSeek(), 7);
    EXPECT_EQ(io.stringSeek(), 6);

    // startLoad rewinds both positions to 0 and clears the mark of a read past the end.
    io.startLoad();
    EXPECT_FALSE(io.readPastEnd());
    EXPECT_EQ(io.readInt(), 100);
    EXPECT_EQ(io.readString(), "Map");
}

// A loader reads a fixed count of values per block; a save cut short shows
// as a read past the end, of either kind, which a later seek does not hide.
TEST_F(LocalStoreIOTest, AReadPastTheEndIsReportedUntilTheNextLoad) {
    auto record = LocalStoreRecord::fromJson(
        R"({"version":"1.3","blockName":["Map","Player"],"blockIntSeek":[0,2],"blockStringSeek":[0,1],"ints":[1,2,3],"strings":["a","b"]})");
    // The record has to be in the store before the first stream is made, as that stream loads it
    // for the later ones.
    memory->put("duvessa", *record);
    struct Case {
        const char* what;
        int ints, strings;
        bool past;
    };
    // The record holds three integers and two texts, so reading exactly 3 and 2 stays within it,
    // and one more of either kind is enough to set the mark.
    const Case cases[] = {{"every value", 3, 2, false},
                          {"one integer too many", 4, 2, true},
                          {"one text too many", 3, 3, true},
                          {"nothing read", 0, 0, false}};
    for (const Case& c : cases) {
        LocalStoreIO io;
        for (int i = 0; i < c.ints; ++i)
            io.readInt();
        for (int i = 0; i < c.strings; ++i)
            io.readString();
        EXPECT_EQ(io.readPastEnd(), c.past) << c.what;
        // The seek finds the block and goes back to valid positions, yet the mark stays, so a
        // loader can check once after reading all its blocks.
        io.seekToBlock("Map");
        EXPECT_EQ(io.readPastEnd(), c.past) << c.what << ", after a seek";
    }
    // The zero that a read past the end gives is told apart from a stored zero.
    LocalStoreIO io;
    // "Player" starts at integer 2, so one read takes the last stored value, 3, and the next one
    // is already past the end.
    ASSERT_EQ(io.seekToBlock("Player"), 1);
    EXPECT_EQ(io.readInt(), 3);
    EXPECT_FALSE(io.readPastEnd());
    EXPECT_EQ(io.readInt(), 0);
    EXPECT_TRUE(io.readPastEnd());
}

TEST_F(LocalStoreIOTest, TheStoreHoldsTheSixKeys) {
    LocalStoreIO io;
    writeSixBlocks(io);
    ASSERT_TRUE(io.completeWrite());
    auto r = memory->stored("duvessa");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->getText("version"), "1.3");
    EXPECT_EQ(r->getTexts("blockName"),
              (std::vector<std::string>{"Map", "Chest", "Item", "Chest", "Mob", "Player"}));
    EXPECT_EQ(r->getInts("blockIntSeek"), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // Blocks 2 and 3 share the start 2 because "Item" adds no text. Equal starts are valid and
    // mean an empty stretch.
    EXPECT_EQ(r->getInts("blockStringSeek"), (std::vector<int32_t>{0, 1, 2, 2, 3, 4}));
    EXPECT_EQ(r->getInts("ints"), (std::vector<int32_t>{100, 101, 102, 103, 104, 105}));
    EXPECT_EQ(r->getTexts("strings"), (std::vector<std::string>{"Map", "Chest", "Chest", "Mob", "Player"}));
}

// Integers written in one piece land as the same integers one at a time
// would: in order, in the block being written, with the next block after them.
TEST_F(LocalStoreIOTest, IntegersWrittenInOnePieceAreStoredAsOneByOne) {
    const std::vector<int32_t> piece{7, -1, 2147483647, 0};
    std::optional<LocalStoreRecord> stored[2];
    // The first round writes the values singly and the second in one call. Both go to the same
    // slot, so each record is copied out before the next round replaces it.
    for (int inOnePiece = 0; inOnePiece < 2; ++inOnePiece) {
        LocalStoreIO io;
        io.startWrite();
        io.startBlock("Map");
        io.writeInt(5);
        if (inOnePiece)
            io.writeInts(piece.data(), piece.size());
        else
            for (int32_t v : piece)
                io.writeInt(v);
        // While writing, the position counts the integers written: one single value and the piece
        // of four make 5, which becomes the start of "Player".
        EXPECT_EQ(io.intSeek(), 5);
        io.startBlock("Player");
        io.writeInt(9);
        ASSERT_TRUE(io.completeWrite());
        stored[inOnePiece] = memory->stored("duvessa");
    }
    ASSERT_TRUE(stored[0] && stored[1]);
    EXPECT_EQ(stored[1]->getInts("ints"), (std::vector<int32_t>{5, 7, -1, 2147483647, 0, 9}));
    EXPECT_EQ(stored[1]->getInts("blockIntSeek"), (std::vector<int32_t>{0, 5}));
    // Comparing the JSON also covers the keys not checked above, such as the texts and their
    // starts.
    EXPECT_EQ(stored[1]->toJson(), stored[0]->toJson());
}

TEST_F(LocalStoreIOTest, ClearSaveLeavesEmptyArraysAndVersionZero) {
    {
        LocalStoreIO io;
        writeSixBlocks(io);
        ASSERT_TRUE(io.completeWrite());
    }
    LocalStoreIO io;
    ASSERT_TRUE(io.hasSave());
    // Clearing takes effect at once, without completeWrite, and this same stream sees it.
    ASSERT_TRUE(io.clearSave());
    EXPECT_FALSE(io.hasSave());
    for (const char* name : {"Map", "Chest", "Item", "Mob", "Player"})
        EXPECT_EQ(io.seekToBlock(name), -1) << name;
    auto r = memory->stored("duvessa");
    ASSERT_TRUE(r);
    // The cleared version is the integer 0, while a save has the text "1.3". Asking for it as text
    // therefore finds nothing, although the key is there.
    EXPECT_EQ(r->getText("version"), std::nullopt);
    EXPECT_EQ(r->getInt("version"), 0);
    for (const char* key : {"blockIntSeek", "blockStringSeek", "ints"})
        EXPECT_EQ(r->getInts(key), std::vector<int32_t>{}) << key;
    for (const char* key : {"blockName", "strings"})
        EXPECT_EQ(r->getTexts(key), std::vector<std::string>{}) << key;
    // A new run reads the cleared store the same way.
    LocalStoreIO::reset();
    // After the reset this stream has to load from the store, so the answer comes from the cleared
    // record and not from what the earlier stream knew.
    EXPECT_FALSE(LocalStoreIO().hasSave());
}

TEST_F(LocalStoreIOTest, TwoStreamsShareOneStoreWithTheirOwnPositions) {
    LocalStoreIO first;
    writeSixBlocks(first);
    ASSERT_TRUE(first.completeWrite());
    // The store was read once, for the first stream. Neither completing a save nor making more
    // streams reads it again.
    EXPECT_EQ(memory->loads(), 1);

    LocalStoreIO a;
    LocalStoreIO b;
    EXPECT_EQ(memory->loads(), 1);
    EXPECT_EQ(a.intSeek(), 0);
    EXPECT_EQ(b.intSeek(), 0);
    EXPECT_EQ(b.stringSeek(), 0);
    // This moves only the positions of a, to integer 4 and text 3; b still reads from the start.
    ASSERT_EQ(a.seekToBlock("Mob"), 4);
    EXPECT_EQ(a.readInt(), 104);
    EXPECT_EQ(b.readInt(), 100);
    EXPECT_EQ(b.readString(), "Map");
    EXPECT_EQ(a.readString(), "Mob");

    // A save through one stream is what the other reads next.
    LocalStoreIO c;
    c.startWrite();
    c.startBlock("Player");
    c.writeInt(9);
    ASSERT_TRUE(c.completeWrite());
    // The completed write replaces the save for streams that already exist, too. It has a single
    // block, so "Player" is now at index 0 instead of 5.
    EXPECT_EQ(a.seekToBlock("Player"), 0);
    EXPECT_EQ(a.readInt(), 9);
}

TEST_F(LocalStoreIOTest, AStoreThatFailsToOpenIsRetriedByTheNextStream) {
    // The failure must be set before the first stream is made, because making a stream is what
    // tries to open the store.
    memory->setFailOpen(true);
    {
        LocalStoreIO io;
        EXPECT_FALSE(LocalStoreIO::isStoreOpen());
        EXPECT_FALSE(io.hasSave());
        EXPECT_EQ(io.seekToBlock("Map"), -1);
        EXPECT_EQ(io.readInt(), 0);
        EXPECT_EQ(io.readString(), std::nullopt);
        EXPECT_TRUE(io.readPastEnd());
        // Writing into a stream without a store is allowed; the failure shows only when
        // completeWrite returns false.
        writeSixBlocks(io);
        EXPECT_FALSE(io.completeWrite());
        EXPECT_FALSE(io.clearSave());
    }
    EXPECT_FALSE(memory->stored("duvessa"));
    EXPECT_FALSE(logged.empty());
    memory->setFailOpen(false);
    // No reset comes before this stream: a failed opening is not remembered, and the next stream
    // simply tries again.
    LocalStoreIO io;
    EXPECT_TRUE(LocalStoreIO::isStoreOpen());
}

TEST_F(LocalStoreIOTest, AFailedFlushKeepsThePreviousSaveAndIsLogged) {
    {
        LocalStoreIO io;
        writeSixBlocks(io);
        ASSERT_TRUE(io.completeWrite());
    }
    // This copy of the good record is what the refused writes below are measured against.
    const auto before = memory->stored("duvessa");
    memory->setFailFlush(true);
    {
        LocalStoreIO io;
        io.startWrite();
        io.startBlock("Map");
        io.writeInt(-5);
        EXPECT_FALSE(io.completeWrite());
        EXPECT_FALSE(io.clearSave());
    }
    // The refused save and the refused clearing each log one line.
    EXPECT_EQ(logged.size(), 2u);
    EXPECT_EQ(memory->stored("duvessa"), before);
    // Neither the store nor the streams of this run see the refused save.
    LocalStoreIO io;
    // The streams' shared save must change only after the store has accepted the new one.
    // Otherwise this stream would find the single block with -5 instead of the six earlier blocks.
    EXPECT_TRUE(io.hasSave());
    ASSERT_EQ(io.seekToBlock("Player"), 5);
    EXPECT_EQ(io.readInt(), 105);

    // Once the store accepts writes again, clearing works without a reset or a new stream.
    memory->setFailFlush(false);
    EXPECT_TRUE(io.clearSave());
    EXPECT_FALSE(io.hasSave());
}

TEST_F(LocalStoreIOTest, NothingIsStoredUntilTheWriteCompletes) {
    {
        LocalStoreIO io;
        writeSixBlocks(io);
        ASSERT_TRUE(io.completeWrite());
    }
    {
        LocalStoreIO io;
        io.startWrite();
        io.startBlock("Map");
        io.writeInt(1);
        // Meanwhile the store still holds the whole previous save.
        LocalStoreIO reader;
        // The unfinished blocks belong to the writing stream alone, so a reader made in the middle
        // of the write still finds all six old blocks.
        EXPECT_TRUE(reader.hasSave());
        EXPECT_EQ(reader.seekToBlock("Player"), 5);
        // The stream goes without completing its write.
    }
    // The one flush is that of the first save: a stream that goes away does not complete its write
    // by itself.
    EXPECT_EQ(memory->flushes(), 1);
    LocalStoreIO io;
    EXPECT_EQ(io.seekToBlock("Player"), 5);
}

TEST_F(LocalStoreIOTest, DamagedStoresReadAsNoSave) {
    struct Case {
        const char* what;
        const char* json;
        bool logged;
    };
    // The flag tells damage from a plain absence of a save. An empty record, the version 0 and
    // another version text are passed over in silence. A record that claims version 1.3 but lacks
    // an array, mixes kinds, has block arrays of unequal length or a start outside its values is
    // damaged. So is a version that is neither text nor integer. The number 4294967296 is valid
    // JSON but does not fit 32 bits.
    const Case cases[] = {
        {"empty", "{}", false},
        {"version only", R"({"version":"1.3"})", true},
        {"cleared",
         R"({"version":0,"blockName":[],"blockIntSeek":[],"blockStringSeek":[],"ints":[],"strings":[]})",
         false},
        {"other version",
         R"({"version":"1.2","blockName":[],"blockIntSeek":[],"blockStringSeek":[],"ints":[],"strings":[]})",
         false},
        {"version of another kind", R"({"version":[1]})", true},
        {"missing ints",
         R"({"version":"1.3","blockName":["Map"],"blockIntSeek":[0],"blockStringSeek":[0],"strings":[]})",
         true},
        {"texts among ints",
         R"({"version":"1.3","blockName":["Map"],"blockIntSeek":[0],"blockStringSeek":[0],"ints":["1"],"strings":[]})",
         true},
        {"block arrays of unequal length",
         R"({"version":"1.3","blockName":["Map","Mob"],"blockIntSeek":[0],"blockStringSeek":[0,0],"ints":[1],"strings":[]})",
         true},
        {"negative start",
         R"({"version":"1.3","blockName":["Map"],"blockIntSeek":[-1],"blockStringSeek":[0],"ints":[1],"strings":[]})",
         true},
        {"start past the end",
         R"({"version":"1.3","blockName":["Map"],"blockIntSeek":[2],"blockStringSeek":[0],"ints":[1],"strings":[]})",
         true},
        {"integer too large",
         R"({"version":"1.3","blockName":[],"blockIntSeek":[],"blockStringSeek":[],"ints":[4294967296],"strings":[]})",
         true},
    };
    for (const Case& c : cases) {
        auto record = LocalStoreRecord::fromJson(c.json);
        // Each text must parse as JSON, so that what is tested is the check of the contents and
        // not the parser.
        ASSERT_TRUE(record) << c.what;
        memory->put("duvessa", *record);
        // Without the reset the new stream would go on with the save loaded for the case before
        // and never see this record.
        LocalStoreIO::reset();
        logged.clear();
        // Copies pile up over the cases, so each case checks by how many their number grows.
        const size_t keptBefore = memory->kept().size();
        LocalStoreIO io;
        EXPECT_FALSE(io.hasSave()) << c.what;
        // A damaged record is kept aside before a save can write over it.
        EXPECT_EQ(memory->kept().size(), keptBefore + (c.logged ? 1 : 0)) << c.what;
        if (c.logged) {
            // The copy must equal the damaged record as it was put, and being the newest, it is
            // the last one.
            EXPECT_EQ(memory->kept().back().second, *record) << c.what;
            EXPECT_NE(logged.back().find("a copy is kept"), std::string::npos) << logged.back();
        }
        EXPECT_EQ(io.seekToBlock("Map"), -1) << c.what;
        EXPECT_EQ(io.readInt(), 0) << c.what;
        EXPECT_EQ(io.readString(), std::nullopt) << c.what;
        EXPECT_EQ(!logged.empty(), c.logged) << c.what;
    }
}

// A start equal to the number of values is valid: "Mob" starts at 1 with one integer stored, so it
// is an empty block and the save counts as sound. A start of 2 here would make it damaged.
TEST_F(LocalStoreIOTest, AStartAtTheEndReadsPastTheEnd) {
    auto record = LocalStoreRecord::fromJson(
        R"({"version":"1.3","blockName":["Map","Mob"],"blockIntSeek":[0,1],"blockStringSeek":[0,0],"ints":[7],"strings":[]})");
    memory->put("duvessa", *record);
    LocalStoreIO io;
    ASSERT_TRUE(io.hasSave());
    ASSERT_EQ(io.seekToBlock("Mob"), 1);
    EXPECT_EQ(io.readInt(), 0);
    EXPECT_EQ(io.readString(), std::nullopt);
}

TEST_F(LocalStoreIOTest, WritesWithoutStartWriteAppendToTheStoredSave) {
    {
        LocalStoreIO io;
        writeSixBlocks(io);
        ASSERT_TRUE(io.completeWrite());
    }
    // A new stream already holds the stored blocks, so leaving out startWrite adds a seventh block
    // at index 6. Searching after 4 steps over the "Mob" that was there before.
    LocalStoreIO io;
    io.startBlock("Mob");
    io.writeInt(1);
    ASSERT_TRUE(io.completeWrite());
    EXPECT_TRUE(io.hasSave());
    EXPECT_EQ(io.seekToBlock("Mob", 4), 6);
    EXPECT_EQ(io.intSeek(), 0);
}

TEST(LocalStoreIOOnDisk, AFullFloorSurvivesANewRun) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    fs::path dir = fs::path(::testing::TempDir()) / ("duvessa-io-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "store.sqlite").string();
    // No step of this test should have anything to report, so each logged line counts as a
    // failure.
    LocalStoreIO::setLog([](const std::string& text) { ADD_FAILURE() << text; });
    {
        platform::LocalStore::install(platform::LocalStoreSqlite::open(path));
        LocalStoreIO::reset();
        LocalStoreIO io;
        io.startWrite();
        io.startBlock("Map");
        // These are 3072 integers, with -1 at every seventh place, so that a value lost or moved
        // shows up when they are read back.
        for (int i = 0; i < 32 * 32 * 3; ++i)
            io.writeInt(i % 7 == 0 ? -1 : i);
        // A stored empty text has to come back as "", not as the missing value that a read past
        // the end gives.
        io.writeString("");
        io.startBlock("Player");
        io.writeString("Thief \"Quick\"");
        ASSERT_TRUE(io.completeWrite());
    }
    // Another run: a new database connection and a new handle.
    platform::LocalStore::install(platform::LocalStoreSqlite::open(path));
    // The reset has to follow the install, so that the next stream loads from the new connection
    // and not from memory.
    LocalStoreIO::reset();
    LocalStoreIO io;
    ASSERT_TRUE(io.hasSave());
    ASSERT_EQ(io.seekToBlock("Map"), 0);
    // One flag stands for the whole loop, so a mismatch gives a single failure instead of
    // thousands. After the first mismatch the short circuit stops further reads.
    bool same = true;
    for (int i = 0; i < 32 * 32 * 3; ++i)
        same = same && io.readInt() == (i % 7 == 0 ? -1 : i);
    EXPECT_TRUE(same);
    EXPECT_EQ(io.readString(), "");
    ASSERT_EQ(io.seekToBlock("Player"), 1);
    EXPECT_EQ(io.readString(), "Thief \"Quick\"");

    // The log, the loaded save and the installed store are shared by the whole process, so they
    // are put back for the tests that follow. The store is taken out before its directory is
    // deleted.
    LocalStoreIO::setLog(nullptr);
    LocalStoreIO::reset();
    platform::LocalStore::install(nullptr);
    fs::remove_all(dir);
}

// The row a save leaves is the record's own JSON of the save's six keys,
// byte for byte, for the whole save and for the cleared one.
TEST(LocalStoreIOOnDisk, TheStoredRowIsTheRecordsOwnText) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("duvessa-row-" + std::to_string(::getpid()));
    // A directory left by an earlier process with the same id would bring an old store into this
    // test.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "store.sqlite").string();
    platform::LocalStore::install(platform::LocalStoreSqlite::open(path));
    LocalStoreIO::reset();

    // Both ends of the 32-bit range are included. The smallest value is written as a subtraction
    // because 2147483648 on its own does not fit an int.
    const std::vector<int32_t> ints = {0, -1, 7, 42, 100, -2147483647 - 1, 2147483647};
    // Quotes, a backslash and a line feed need escaping in JSON, and the last text is a single
    // byte that is not valid UTF-8.
    const std::vector<std::string> strings = {"", "Thief \"Quick\"", "caf\xc3\xa9", "a\\b\n", "\xff"};
    LocalStoreIO io;
    io.startWrite();
    io.startBlock("Map");
    for (int32_t v : ints)
        io.writeInt(v);
    io.startBlock("Player");
    for (const std::string& text : strings)
        io.writeString(text);
    ASSERT_TRUE(io.completeWrite());
    LocalStoreRecord whole;
    whole.setText("version", LocalStoreIO::Version);
    whole.setTexts("blockName", {"Map", "Player"});
    // The first block takes all seven integers, so "Player" starts at 7. Both text starts are 0,
    // since the first block wrote no text.
    whole.setInts("blockIntSeek", {0, static_cast<int32_t>(ints.size())});
    whole.setInts("blockStringSeek", {0, 0});
    whole.setInts("ints", ints);
    whole.setTexts("strings", strings);
    // The store is still open here and the helper reads through a second connection, so the row
    // must have been committed by the time completeWrite returned.
    EXPECT_EQ(storedRecord(path), whole.toJson());

    ASSERT_TRUE(io.clearSave());
    LocalStoreRecord cleared;
    // The version must be set as an integer: the text "0" would give other bytes.
    cleared.setInt("version", 0);
    for (const char* key : {"blockIntSeek", "blockStringSeek", "ints"})
        cleared.setInts(key, {});
    for (const char* key : {"blockName", "strings"})
        cleared.setTexts(key, {});
    EXPECT_EQ(storedRecord(path), cleared.toJson());

    LocalStoreIO::reset();
    platform::LocalStore::install(nullptr);
    fs::remove_all(dir);
}

// Both kinds of damage on disk: a store file of random bytes, and a sound
// store whose save record was cut short. Each reads as no save, is kept
// beside the store as it was before anything writes over it, and the next
// save is stored and read back.
TEST(LocalStoreIOOnDisk, DamageIsKeptBesideTheStoreAndTheNextSaveStands) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("duvessa-damage-" + std::to_string(::getpid()));
    const auto fileBytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    // Stands in for a fresh start of the program: the store class forgets its statics, the file is
    // opened anew, and the reset makes the next stream load from it.
    const auto newRun = [](const std::string& path) {
        platform::LocalStoreSqlite::resetStatics();
        platform::LocalStore::install(platform::LocalStoreSqlite::open(path));
        LocalStoreIO::reset();
    };
    struct Case {
        const char* what;
        // Damages the store at the path; returns the bytes that must be kept.
        std::function<std::string(const std::string&)> damage;
        const char* keptPrefix;
    };
    const Case cases[] = {
        {"random bytes",
         [&](const std::string& path) {
             // The fixed seed gives the same bytes in every run, so a failure can be repeated.
             std::mt19937 random(25);
             std::string bytes(8192, '\0');
             for (char& b : bytes)
                 b = static_cast<char>(random());
             // The temporary stream closes at the end of this statement, so the bytes are in the
             // file before the store is opened on it.
             std::ofstream(path, std::ios::binary) << bytes;
             return bytes;
         },
         "store.sqlite.damaged-"},
        {"a save record cut short",
         [&](const std::string& path) {
             newRun(path);
             LocalStoreIO io;
             writeSixBlocks(io);
             EXPECT_TRUE(io.completeWrite());
             // The store is let go before another connection changes its file behind its back.
             platform::LocalStore::install(nullptr);
             LocalStoreIO::reset();
             sqlite3* db = nullptr;
             EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
             // Half of the JSON text is left, so the database itself stays sound and only the
             // record in it cannot be read.
             EXPECT_EQ(sqlite3_exec(db, "UPDATE slots SET record = substr(record, 1, length(record) / 2)",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
             return storedRecord(path);
         },
         "store.sqlite.duvessa.damaged-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting each case with an empty directory is what lets the count of kept files below be
        // exactly one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = (dir / "store.sqlite").string();
        const std::string damaged = c.damage(path);
        // An empty result would mean that the damage was never made, and the comparison with the
        // kept file would prove nothing.
        ASSERT_FALSE(damaged.empty());

        ::testing::internal::CaptureStderr();
        // Opening belongs inside the capture, because a damaged file can be noticed here, before
        // any stream asks for the save.
        newRun(path);
        {
            LocalStoreIO io;
            EXPECT_FALSE(io.hasSave());
            writeSixBlocks(io);
            EXPECT_TRUE(io.completeWrite());
        }
        const std::string log = ::testing::internal::GetCapturedStderr();
        std::vector<fs::path> kept;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find("damaged") != std::string::npos) kept.push_back(e.path());
        // There is one copy per damage: saving anew over the damaged store must not set a second
        // one aside.
        ASSERT_EQ(kept.size(), 1u) << log;
        // The prefix shows what was kept: the whole store file in the first case, only the record
        // of the one slot in the second.
        EXPECT_TRUE(kept[0].filename().string().starts_with(c.keptPrefix)) << kept[0];
        EXPECT_EQ(fileBytes(kept[0]), damaged);
        EXPECT_NE(log.find(kept[0].filename().string()), std::string::npos) << log;
        EXPECT_EQ(log.find("holds no record"), std::string::npos) << log;

        // Another start is needed to show that the new save is in the file and that the store
        // opens normally after the damage.
        newRun(path);
        LocalStoreIO io;
        EXPECT_TRUE(io.hasSave());
        EXPECT_EQ(io.seekToBlock("Player"), 5);
    }
    platform::LocalStore::install(nullptr);
    LocalStoreIO::reset();
    fs::remove_all(dir);
}
