/*
 * Checks MrlSave, which keeps a named record in a platform::LocalStore. A save has to be bound to
 * a name before use; then write() changes the record in memory and flushes it at once, while
 * read() looks at the memory copy. Each test gets a fresh in-memory store, which shows what was
 * really flushed and can be told to fail. Failures come back as false and as a warning in the
 * console, whose lines the tests read.
 */
#include "mirel/MrlSave.h"
#include "EngineFixture.h"
#include "mirel/MrlConsole.h"
#include "mirel/MrlGraphics.h"
#include "platform/LocalStoreMemory.h"

#include <functional>
#include <memory>
#include <string>

using namespace mirel;

class MrlSaveTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        store = std::make_shared<platform::LocalStoreMemory>();
        // The test keeps its own pointer to the installed store, so it can look at flushed records
        // and switch failures on later.
        platform::LocalStore::install(store);
        console = std::make_shared<MrlConsole>(0, 0, 1);
        // Warnings reach the console through this static pointer, so it has to be set before an
        // operation that may warn.
        MrlGraphics::_console = console;
    }
    // Returns the console's own deque by reference, so clearing it here empties the console.
    std::deque<std::string>& lines() { return console->_lines; }
    std::shared_ptr<platform::LocalStoreMemory> store;
    std::shared_ptr<MrlConsole> console;
};

TEST_F(MrlSaveTest, EveryOperationRefusesWhileUnboundWithItsOwnWarning) {
    struct Case {
        const char* op;
        // The operations return different types, so each is reduced to a bool: success, or for
        // read() whether a value was found.
        std::function<bool(MrlSave&)> call;
    } cases[] = {
        {"write", [](MrlSave& s) { return s.write("volume", 0.5); }},
        {"read", [](MrlSave& s) { return s.read<double>("volume").has_value(); }},
        {"forceSave", [](MrlSave& s) { return s.forceSave(); }},
        {"erase", [](MrlSave& s) { return s.erase(); }},
    };
    for (const auto& c : cases) {
        // The console is shared by the cases, so it is emptied for the count of one warning to
        // hold.
        lines().clear();
        MrlSave save;
        EXPECT_FALSE(c.call(save)) << c.op;
        ASSERT_EQ(lines().size(), 1u) << c.op << ": only its own warning";
        EXPECT_EQ(lines()[0], std::string("WARNING: You must call MrlSave.bind()\nbefore calling MrlSave.") +
                                  c.op + "().");
        EXPECT_EQ(save.data(), nullptr);
    }
    EXPECT_EQ(store->flushes(), 0) << "nothing stored";
}

TEST_F(MrlSaveTest, BindingANewNameGivesAnEmptyRecord) {
    MrlSave save;
    EXPECT_TRUE(save.bind("vorngame"));
    EXPECT_EQ(save.name, "vorngame");
    ASSERT_NE(save.data(), nullptr);
    EXPECT_TRUE(save.data()->empty());
    // read() returns an optional, so this checks that the key is absent, not that the stored flag
    // is false.
    EXPECT_FALSE(save.read<bool>("mute"));
    EXPECT_TRUE(lines().empty());
}

TEST_F(MrlSaveTest, WriteFlushesAtOnceAndReadChecksTheKind) {
    MrlSave save;
    save.bind("vorngame");
    EXPECT_TRUE(save.write("volume", 0.7));
    EXPECT_TRUE(save.write("mute", true));
    // A string literal converts to bool more readily than to std::string in overload resolution.
    // Reading "hero" back as text below guards against it being stored as a flag.
    EXPECT_TRUE(save.write("who", "hero"));
    EXPECT_TRUE(save.write("sound", platform::LocalStoreRecord()));
    // Four writes make four flushes, since nothing is gathered up.
    EXPECT_EQ(store->flushes(), 4);
    auto stored = store->stored("vorngame");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getNumber("volume"), 0.7);
    EXPECT_EQ(stored->getText("who"), "hero");

    // A second object bound to the same name shows that the values come back through the store and
    // not from the first object's memory.
    MrlSave again;
    ASSERT_TRUE(again.bind("vorngame"));
    EXPECT_EQ(again.read<double>("volume"), 0.7);
    EXPECT_EQ(again.read<bool>("mute"), true);
    EXPECT_EQ(again.read<std::string>("who"), "hero");
    EXPECT_TRUE(again.read<platform::LocalStoreRecord>("sound"));
    EXPECT_FALSE(again.read<bool>("volume")) << "a number is not a flag";
}

TEST_F(MrlSaveTest, DataChangesLiveInMemoryUntilForceSave) {
    MrlSave save;
    save.bind("vorngame");
    // data() gives direct access to the record and bypasses the flush in write(), so a caller has
    // to follow it with forceSave().
    save.data()->setBool("mute", false);
    EXPECT_FALSE(store->stored("vorngame"));
    EXPECT_TRUE(save.forceSave(1024));
    EXPECT_EQ(store->stored("vorngame")->getBool("mute"), false);
}

TEST_F(MrlSaveTest, EraseForgetsEveryKeyAndFlushes) {
    MrlSave save;
    save.bind("vorngame");
    save.write("volume", 0.3);
    save.write("mute", true);
    EXPECT_TRUE(save.erase());
    EXPECT_FALSE(save.read<double>("volume"));
    EXPECT_FALSE(save.read<bool>("mute"));
    // Erasing leaves an empty record in the store instead of removing it, which is why stored()
    // can be dereferenced here.
    EXPECT_TRUE(store->stored("vorngame")->empty());
}

TEST_F(MrlSaveTest, AFailedBindLeavesItUnbound) {
    MrlSave save;
    ASSERT_TRUE(save.bind("vorngame"));
    store->setFailOpen(true);
    // The earlier binding is given up even though the new one fails, so a caller cannot go on
    // writing to the old record by mistake.
    EXPECT_FALSE(save.bind("other"));
    EXPECT_EQ(lines().back(),
              "WARNING: There was a problem binding to\nthe shared object data from MrlSave.");
    EXPECT_EQ(save.name, "");
    EXPECT_EQ(save.data(), nullptr) << "the slot bound before is forgotten too";
    EXPECT_FALSE(save.write("mute", true));
    EXPECT_EQ(lines().back(), "WARNING: You must call MrlSave.bind()\nbefore calling MrlSave.write().");
}

TEST_F(MrlSaveTest, AFailedFlushKeepsTheValueInMemory) {
    MrlSave save;
    save.bind("vorngame");
    store->setFailFlush(true);
    // The value is set before the flush is tried. A false result therefore means not stored yet,
    // and a later forceSave() can still store it.
    EXPECT_FALSE(save.write("volume", 0.9));
    EXPECT_EQ(lines().back(), "WARNING: There was a problem flushing\nthe shared object data from MrlSave.");
    EXPECT_EQ(save.read<double>("volume"), 0.9);
    EXPECT_FALSE(store->stored("vorngame"));
    store->setFailFlush(false);
    EXPECT_TRUE(save.forceSave());
    EXPECT_EQ(store->stored("vorngame")->getNumber("volume"), 0.9);
}

TEST_F(MrlSaveTest, WarningsBeforeTheConsoleExistsAreDropped) {
    // The fixture's own pointer keeps the console alive, so lines() can still be read after the
    // static one is reset.
    MrlGraphics::_console.reset();
    MrlSave save;
    EXPECT_FALSE(save.forceSave());
    EXPECT_TRUE(lines().empty());
}
