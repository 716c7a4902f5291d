/*
 * Checks that a game is saved whole or not at all. Fake levels and heroes write named blocks,
 * SaveSystem::save stores the level first and the hero after it, and the tests read the result
 * back through a load stream or compare the raw store. Failures are provoked by a level that
 * throws, by null arguments and by a flush that fails. The last test saves without arguments and
 * takes the level and hero from the registry.
 */
#include "data/SaveSystem.h"

#include "data/Registery.h"

#include "data/io/SaveStoreFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

using data::SaveSystem;
using data::io::SaveGameIO;

namespace {

// Writes the level's blocks in their order: map, loot, monsters.
struct FakeLevel : data::GameLevel {
    int getIndex() const override { return floor; }
    int floor = 3;
    bool throwAfterMap = false;
    void save(SaveGameIO& io) override {
        io.startBlock("Map");
        io.writeInt(floor);
        io.writeString("map");
        // Throws after the Map block has been written, so the save is left half done.
        if (throwAfterMap) throw std::runtime_error("level broke");
        io.startBlock("Chest");
        io.writeInt(4);
        // Blocks are numbered in the order they are started: Map 0, Chest 1, Item 2, Mob 3. The
        // hero's Player block follows as 4, and the tests rely on these numbers.
        io.startBlock("Item");
        io.writeString("sword");
        io.startBlock("Mob");
        io.writeInt(11);
    }
};

// Writes a single block, with a name that tests change to tell one save from the next.
struct FakeHero : data::GamePlayer {
    std::string name = "WIZARD";
    void save(SaveGameIO& io) override {
        io.startBlock("Player");
        io.writeString(name);
        io.writeInt(42);
    }
};

} // namespace

using SaveSystemTest = SaveStoreFixture;

TEST_F(SaveSystemTest, SavesTheLevelThenTheHeroAndLoadsThemBack) {
    FakeLevel level;
    FakeHero hero;
    ASSERT_TRUE(SaveSystem::save(&level, &hero));

    auto io = SaveSystem::getLoadIO();
    ASSERT_TRUE(io->hasSave());
    // seekToBlock returns the number of the block it found, and reading goes on from that block's
    // first value.
    ASSERT_EQ(io->seekToBlock("Map"), 0);
    EXPECT_EQ(io->readInt(), 3);
    EXPECT_EQ(io->readString(), "map");
    ASSERT_EQ(io->seekToBlock("Item"), 2);
    EXPECT_EQ(io->readString(), "sword");
    ASSERT_EQ(io->seekToBlock("Player"), 4);
    EXPECT_EQ(io->readString(), "WIZARD");
    EXPECT_EQ(io->readInt(), 42);
    // The whole save reaches the store with one flush, not one for each block.
    EXPECT_EQ(memory->flushes(), 1);
}

TEST_F(SaveSystemTest, ASaveReplacesThePreviousOneWhole) {
    FakeLevel level;
    FakeHero hero;
    ASSERT_TRUE(SaveSystem::save(&level, &hero));
    level.floor = 4;
    hero.name = "THIEF";
    ASSERT_TRUE(SaveSystem::save(&level, &hero));
    auto io = SaveSystem::getLoadIO();
    // The second argument makes the search start after that block. The new Map is block 0 and the
    // new Player block 4, so -1 for both shows that nothing of the old save was left behind them.
    EXPECT_EQ(io->seekToBlock("Map", 0), -1);
    EXPECT_EQ(io->seekToBlock("Player", 4), -1);
    io->seekToBlock("Map");
    EXPECT_EQ(io->readInt(), 4);
    io->seekToBlock("Player");
    EXPECT_EQ(io->readString(), "THIEF");
}

TEST_F(SaveSystemTest, FailedSavesLeaveThePreviousSaveUntouched) {
    FakeLevel level;
    FakeHero hero;
    ASSERT_TRUE(SaveSystem::save(&level, &hero));
    // Taken after a good save, so that the store can be compared with it once the failures are
    // over.
    const auto before = memory->stored("duvessa");

    FakeLevel broken;
    broken.floor = 6;
    broken.throwAfterMap = true;
    // The four failing saves are a level that throws, a missing level, a missing hero and a store
    // that cannot flush. Each returns false instead of letting an exception out, and together they
    // leave four log entries.
    EXPECT_FALSE(SaveSystem::save(&broken, &hero));
    EXPECT_FALSE(SaveSystem::save(nullptr, &hero));
    EXPECT_FALSE(SaveSystem::save(&level, nullptr));
    memory->setFailFlush(true);
    EXPECT_FALSE(SaveSystem::save(&level, &hero));
    EXPECT_EQ(logged.size(), 4u);

    EXPECT_EQ(memory->stored("duvessa"), before);
    auto io = SaveSystem::getLoadIO();
    ASSERT_TRUE(io->hasSave());
    io->seekToBlock("Map");
    // Floor 3 is from the first save; the broken level had already written 6 before it threw.
    EXPECT_EQ(io->readInt(), 3);
}

namespace {
// A level that asks, halfway through its blocks, whether a save is present.
struct ProbingLevel : FakeLevel {
    // Starts as true so that the test fails if save is never called, because the expected answer
    // is false.
    bool seenMidway = true;
    void save(SaveGameIO& io) override {
        io.startBlock("Map");
        io.writeInt(floor);
        // Asks through a separate load stream while the writing stream is still in the middle of
        // its blocks.
        seenMidway = SaveSystem::getLoadIO()->hasSave();
        if (throwAfterMap) throw std::runtime_error("level broke");
    }
};
} // namespace

TEST_F(SaveSystemTest, NoSaveIsPresentUntilTheWholeSaveIsIn) {
    struct Case {
        const char* what;
        bool clearedFirst;
        bool levelThrows;
    };
    const Case cases[] = {
        {"first run, save completes", false, false},
        {"first run, level throws", false, true},
        {"after a clear, save completes", true, false},
        {"after a clear, level throws", true, true},
    };
    for (const Case& c : cases) {
        // Each case starts with a new store, since a save left by the case before would make
        // hasSave true too early.
        memory = std::make_shared<platform::LocalStoreMemory>();
        platform::LocalStore::install(memory);
        data::io::LocalStoreIO::reset();
        if (c.clearedFirst) {
            ASSERT_TRUE(SaveSystem::getLoadIO()->clearSave()) << c.what;
        }
        // Clearing may itself change what is stored, so the comparison point is taken after it.
        const auto before = memory->stored("duvessa");

        ProbingLevel level;
        level.throwAfterMap = c.levelThrows;
        FakeHero hero;
        // Both the result of save and the later presence of a save must be the opposite of
        // levelThrows.
        EXPECT_EQ(SaveSystem::save(&level, &hero), !c.levelThrows) << c.what;
        EXPECT_FALSE(level.seenMidway) << c.what;
        EXPECT_EQ(SaveSystem::getLoadIO()->hasSave(), !c.levelThrows) << c.what;
        if (c.levelThrows) {
            EXPECT_EQ(memory->stored("duvessa"), before) << c.what;
        } else {
            auto stored = memory->stored("duvessa");
            // Stops here when nothing is stored, because the next lines go through the value.
            ASSERT_TRUE(stored) << c.what;
            EXPECT_EQ(stored->getText("version"), "1.3") << c.what;
            // This level writes a Map block only, so Player comes second here and not fifth.
            EXPECT_EQ(stored->getTexts("blockName"), (std::vector<std::string>{"Map", "Player"})) << c.what;
        }
    }
}

TEST_F(SaveSystemTest, ClearingThroughALoadStreamEndsTheSave) {
    FakeLevel level;
    FakeHero hero;
    ASSERT_TRUE(SaveSystem::save(&level, &hero));
    // The clear goes through one load stream and the check through another, so the effect must be
    // in the store and not just in the stream.
    ASSERT_TRUE(SaveSystem::getLoadIO()->clearSave());
    EXPECT_FALSE(SaveSystem::getLoadIO()->hasSave());
    ASSERT_TRUE(SaveSystem::save(&level, &hero));
    EXPECT_TRUE(SaveSystem::getLoadIO()->hasSave());
}

namespace {
// Its level is null until a test sets one, like a world that has not built its first floor.
struct FakeWorld : data::GameWorld {
    std::shared_ptr<FakeLevel> level;
    std::shared_ptr<data::GameLevel> getCurrentLevel() const override { return level; }
};
} // namespace

TEST_F(SaveSystemTest, TheRunningGameIsSavedFromTheRegistry) {
    auto world = std::make_shared<FakeWorld>();
    auto hero = std::make_shared<FakeHero>();
    // Deactivated before the world, or before its first level, exists.
    EXPECT_FALSE(SaveSystem::save());
    data::Registery::world = world;
    data::Registery::player = hero;
    EXPECT_FALSE(SaveSystem::save());
    EXPECT_FALSE(memory->stored("duvessa"));

    world->level = std::make_shared<FakeLevel>();
    world->level->floor = 5;
    ASSERT_TRUE(SaveSystem::save());
    auto io = SaveSystem::getLoadIO();
    io->seekToBlock("Map");
    EXPECT_EQ(io->readInt(), 5);
    // The level's four blocks take the numbers 0 to 3, so the hero comes at 4.
    EXPECT_EQ(io->seekToBlock("Player"), 4);
    data::Registery::reset();
}
