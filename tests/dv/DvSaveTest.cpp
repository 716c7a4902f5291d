/*
 * Saves a running game as named blocks of integers and strings, and checks their order, that
 * loading restores them, and that damaged ones are refused. Most tests start from playedGame and
 * take a copy of the game with records; comparing a copy from before a load with one from after it
 * covers everything saved in one step. For the damage, single values in such a copy are changed by
 * position, and store writes it out so that the full loading path meets it. The game, its world
 * and the local store are shared by the whole process, so a test that unloads the game has to
 * start another.
 */
#include "data/SaveSystem.h"
#include "dv/DvChest.h"
#include "dv/DvHeroTurn.h"
#include "dv/DvSaveCheck.h"
#include "dv/FloorFixture.h"
#include "platform/LocalStoreMemory.h"

#include "SaveBlocks.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

// Keeps its helpers static where they work on the running game or on a given record instead of on
// the fixture.
class DvSaveTest : public FloorTest {
protected:
    // The running game's records, as the save holds them.
    static MemorySaveIO records() {
        // Floor first and then hero, the order of a save. The result is a snapshot, to be taken
        // again after a load.
        MemorySaveIO io;
        io.startWrite();
        dv::DvGame::world()->getLevel()->save(io);
        dv::DvGame::hero()->save(io);
        return io;
    }

    // A game on floor 3 that has been played a little: tiles seen and
    // decorated, a monster hurt and timed, an item dropped, the hero hurt.
    void playedGame() {
        dv::DvGame::newGame("WIZARD", screen.get(), 3, 99);
        for (int i = 0; i < 15; ++i)
            dv::DvHeroTurn::passTurn(screen.get());
        auto floor = dv::DvGame::world()->getLevel();
        auto first = std::static_pointer_cast<dv::DvMob>(floor->mobs.front());
        // Effects and timers left by the turns are removed so that the timer added below is the
        // monster's first and no effect lies before it. The damage test computes the position of
        // that timer from this.
        first->specialEffects.clear();
        first->timers.clear();
        // A monster with a most health of 2 or less would otherwise be saved dead, and a dead
        // monster is refused.
        first->hp = std::max(1, first->maxHp - 2);
        // The timer and the buff below belong together: 2 attack for 7 ticks.
        first->addTimer(std::make_shared<dv::DvTimer>(7, "attack", 2));
        first->addBuff("attack", 2);
        first->neverSeen = false;
        first->aware = 3;
        // The tile of existing loot is known to be open floor, and an item on a wall would be
        // refused. Multiplying by 32 turns the tile into pixels.
        const auto at = *floor->loots.front()->getTilePos();
        auto dropped = dv::DvLootFactory::newRandomItem(at.x * 32, at.y * 32, 3);
        floor->addLootToLevel(screen.get(), dropped);
        dv::DvGame::hero()->hp -= 3;
        dv::DvGame::hero()->xp = 40;
    }

    // Writes the records into the store as a save.
    static void store(const MemorySaveIO& io) {
        // Goes through the real writer, so the result is what a game's own save would put into the
        // store.
        data::io::LocalStoreIO out;
        out.startWrite();
        for (size_t b = 0; b < io.blockNames.size(); ++b) {
            out.startBlock(io.blockNames[b]);
            // A block ends where the next begins, the last one at the end of the list. With the
            // map at 0 and the next block at 3075, integers 0 to 3074 belong to the map.
            const size_t intEnd = b + 1 < io.blockNames.size() ? io.blockInts[b + 1] : io.ints.size();
            const size_t textEnd = b + 1 < io.blockNames.size() ? io.blockStrings[b + 1] : io.strings.size();
            for (size_t i = io.blockInts[b]; i < intEnd; ++i)
                out.writeInt(io.ints[i]);
            for (size_t i = io.blockStrings[b]; i < textEnd; ++i)
                out.writeString(io.strings[i]);
        }
        // A failure here returns from this helper only; the calling test runs on, though it counts
        // as failed.
        ASSERT_TRUE(out.completeWrite());
    }

    // The count goes down only on blocks whose name matches, so nth 0 is the first of that name
    // and nth 1 the second.
    static size_t block(const MemorySaveIO& io, const std::string& name, int nth = 0) {
        for (size_t b = 0; b < io.blockNames.size(); ++b)
            if (io.blockNames[b] == name && nth-- == 0) return b;
        // Records the failure without stopping the test; the 0 merely gives the caller a valid
        // index.
        ADD_FAILURE() << "no block " << name;
        return 0;
    }
};

TEST_F(DvSaveTest, ASaveHoldsTheFloorThenItsLootThenItsMonstersThenTheHero) {
    playedGame();
    const MemorySaveIO io = records();
    ASSERT_FALSE(io.blockNames.empty());
    EXPECT_EQ(io.blockNames.front(), "Map");
    EXPECT_EQ(io.blockNames.back(), "Player");
    // Map: index, start and three integers per cell, nothing else.
    EXPECT_EQ(io.blockInts[1] - io.blockInts[0], 3u + 3 * 1024);
    const auto floor = dv::DvGame::world()->getLevel();
    // Starts after the map's block and moves on through loot and monsters in the order the floor
    // holds them.
    size_t b = 1;
    for (const auto& loot : floor->loots)
        EXPECT_EQ(io.blockNames[b++], std::dynamic_pointer_cast<dv::DvChest>(loot) ? "Chest" : "Item");
    for (size_t i = 0; i < floor->mobs.size(); ++i)
        EXPECT_EQ(io.blockNames[b++], "Mob");
    // The next block is now the last one, the hero's, so nothing stands between the monsters and
    // him.
    EXPECT_EQ(b, io.blockNames.size() - 1);
}

TEST_F(DvSaveTest, APlayedFloorAndItsHeroLoadBackEqualInEverythingSaved) {
    playedGame();
    const MemorySaveIO before = records();
    ASSERT_TRUE(dv::DvGame::save());
    // Receives the reason for a refusal, which then appears in the message of a failed check.
    std::string refusal;
    ASSERT_TRUE(dv::DvGame::load(screen.get(), &refusal)) << refusal;
    const auto floor = dv::DvGame::world()->getLevel();
    EXPECT_EQ(floor->index, 3);
    EXPECT_EQ(dv::DvGame::world()->currentLevelIndex, 3);
    // Taken from the game that was just built, not from the store, so equality covers both writing
    // and rebuilding.
    const MemorySaveIO after = records();
    // Chests come back first; the dropped item was written after them.
    EXPECT_EQ(after.blockNames, before.blockNames);
    EXPECT_EQ(after.ints, before.ints);
    EXPECT_EQ(after.strings, before.strings);
    // Unseen tiles come back hidden, seen ones shown.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const auto* tile = floor->getGameTile(x, y);
            EXPECT_EQ(tile->visible, !(tile->visibility == mirel::Visibility::UNSEEN));
        }
    // Every creature stands on its tile's list.
    for (const auto& mob : floor->mobs) {
        const auto at = *mob->getTilePos();
        const auto& on = floor->getGameTile(at.x, at.y)->actors;
        // Exactly one: 0 would mean a creature its tile does not know, 2 that loading entered it
        // twice.
        EXPECT_EQ(std::count(on.begin(), on.end(), std::dynamic_pointer_cast<dv::Actor>(mob)), 1);
    }
}

TEST_F(DvSaveTest, SightCodesAreTheRecordsOwn) {
    using V = mirel::Visibility;
    // Holds pointers because the sights are shared constants; the way back from a code must give
    // the address of the very same constant.
    const std::vector<std::pair<const V*, int>> codes = {
        {&V::UNSEEN, 0}, {&V::SENSED, 1}, {&V::SEEN, 2}, {&V::IN_SIGHT, 3}};
    for (const auto& [sight, code] : codes) {
        EXPECT_EQ(dv::DvLevel::sightCode(*sight), code);
        EXPECT_EQ(dv::DvLevel::sightOfCode(code), sight);
    }
    // The first number past the known codes gives null, which lets a reader refuse it.
    EXPECT_EQ(dv::DvLevel::sightOfCode(4), nullptr);
}

// Saves written by an earlier build, in the soak's byte form, pass the check,
// load, and save again to the very same bytes.
TEST_F(DvSaveTest, SavesOfAnEarlierBuildLoadAndSaveAgainToTheSameBytes) {
    for (const char* name : {"floor0-seed0.save", "floor3-seed4.save", "floor7-seed3.save"}) {
        SCOPED_TRACE(name);
        // Binary mode keeps line-end bytes as they are; the comparison at the end is byte for
        // byte.
        std::ifstream in(std::filesystem::path(DUVESSA_SAVE_FIXTURES) / name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto saved =
            soak::SaveBlocks::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ASSERT_TRUE(saved && !saved->names.empty());
        const auto memory =
            std::dynamic_pointer_cast<platform::LocalStoreMemory>(platform::LocalStore::shared());
        // Places the record in the store without going through LocalStoreIO, which is therefore
        // reset before anything reads from it.
        memory->put(data::io::LocalStoreIO::StoreName, saved->toRecord());
        data::io::LocalStoreIO::reset();
        EXPECT_EQ(dv::DvGame::checkSave(), std::nullopt);
        std::string refusal;
        ASSERT_TRUE(dv::DvGame::load(screen.get(), &refusal)) << refusal;
        ASSERT_TRUE(dv::DvGame::save());
        const auto stored = memory->stored(data::io::LocalStoreIO::StoreName);
        const auto again = stored ? soak::SaveBlocks::fromRecord(*stored) : std::nullopt;
        ASSERT_TRUE(again);
        // Both sides are in the same byte form. On a mismatch the message names the first
        // difference, since raw bytes would be hard to read.
        EXPECT_EQ(again->encode(), bytes) << saved->firstDifference(*again);
    }
}

// Each damage to an otherwise sound save refuses it whole, with a reason in
// the log; the damaged save stays in the store and no game is built.
TEST_F(DvSaveTest, DamagedSavesAreRefusedWholeAndLeftOnDisk) {
    playedGame();
    const MemorySaveIO good = records();
    // The undamaged record has to pass first; only then can a later refusal be put down to the
    // damage.
    ASSERT_EQ(dv::DvSaveCheck::check(const_cast<MemorySaveIO&>(good)), std::nullopt);
    const size_t map = block(good, "Map"), chest = block(good, "Chest"), item = block(good, "Item"),
                 mob = block(good, "Mob"), hero = block(good, "Player");
    // Position of one value of a cell: past the three leading integers and the earlier cells'
    // three each. The fields are 0 for the tile number, 1 for the decoration and 2 for the sight
    // code, so cell(5, 0) is 3 + 15 = 18 past the map's start.
    const auto cell = [&](int n, int field) {
        return good.blockInts[map] + 3 + 3 * static_cast<size_t>(n) + field;
    };
    // A wall cell of the saved floor.
    int wallCell = 0;
    // Cells are numbered row by row, so the remainder by 32 is the column and the quotient the
    // row; cell 33 is (1, 1).
    while (!dv::DvGame::world()->getLevel()->getGameTile(wallCell % 32, wallCell / 32)->blocksMovement)
        ++wallCell;
    const int wx = wallCell % 32, wy = wallCell / 32;
    // Timer count of the first monster: x, y, hp, maxHp, facing, side, charm,
    // points, awareness, unseen, buff count, buff values, effect count, timers.
    const auto firstMob = std::static_pointer_cast<dv::DvMob>(dv::DvGame::world()->getLevel()->mobs.front());
    const size_t mobBuffs = firstMob->buffs.size(), mobEffects = firstMob->specialEffects.size();
    // With an effect present, its values would lie before the timers and the position below would
    // be wrong.
    ASSERT_EQ(mobEffects, 0u);
    // Eleven integers through the buff count, then the buff values, the effect count and the timer
    // count. With one buff the ticks lie at 11 + 1 + 1 + 1 = 14.
    const size_t firstTimerTicks = good.blockInts[mob] + 11 + mobBuffs + 1 + 1;

    // Pairs one change with the name under which a failure is reported.
    struct Case {
        const char* what;
        std::function<void(MemorySaveIO&)> damage;
    };
    // The changes use positions taken from the undamaged record, which hold for each fresh copy.
    // Wall cases set both coordinates, because one alone could land on open floor.
    const std::vector<Case> cases = {
        {"tile number 0", [&](MemorySaveIO& io) { io.ints[cell(5, 0)] = 0; }},
        {"tile number 45", [&](MemorySaveIO& io) { io.ints[cell(5, 0)] = 45; }},
        {"decoration 42", [&](MemorySaveIO& io) { io.ints[cell(7, 1)] = 42; }},
        {"decoration -2", [&](MemorySaveIO& io) { io.ints[cell(7, 1)] = -2; }},
        {"sight code 4", [&](MemorySaveIO& io) { io.ints[cell(9, 2)] = 4; }},
        {"floor index 8", [&](MemorySaveIO& io) { io.ints[good.blockInts[map]] = 8; }},
        {"floor index -1", [&](MemorySaveIO& io) { io.ints[good.blockInts[map]] = -1; }},
        {"start off the map", [&](MemorySaveIO& io) { io.ints[good.blockInts[map] + 1] = 32; }},
        {"start on a wall",
         [&](MemorySaveIO& io) {
             io.ints[good.blockInts[map] + 1] = wx;
             io.ints[good.blockInts[map] + 2] = wy;
         }},
        {"a cell short",
         [&](MemorySaveIO& io) {
             // Removes the sight code of the last cell, leaving the map 3074 integers instead of
             // 3075.
             io.ints.erase(io.ints.begin() + static_cast<long>(cell(1023, 2)));
             // Later blocks now start one integer earlier. Without this shift they would be
             // misread as well, and the case would no longer test the short map alone.
             for (size_t b = map + 1; b < io.blockInts.size(); ++b)
                 --io.blockInts[b];
         }},
        {"chest on a wall",
         [&](MemorySaveIO& io) {
             io.ints[good.blockInts[chest]] = wx;
             io.ints[good.blockInts[chest] + 1] = wy;
         }},
        {"item of an unknown ID",
         [&](MemorySaveIO& io) { io.strings[good.blockStrings[item]] = "NO_SUCH_ITEM"; }},
        {"item on a wall",
         [&](MemorySaveIO& io) {
             io.ints[good.blockInts[item]] = wx;
             io.ints[good.blockInts[item] + 1] = wy;
         }},
        {"monster of an unknown type",
         [&](MemorySaveIO& io) { io.strings[good.blockStrings[mob]] = "dragon"; }},
        {"monster on a wall",
         [&](MemorySaveIO& io) {
             io.ints[good.blockInts[mob]] = wx;
             io.ints[good.blockInts[mob] + 1] = wy;
         }},
        {"monster above its most health",
         [&](MemorySaveIO& io) { io.ints[good.blockInts[mob] + 2] = io.ints[good.blockInts[mob] + 3] + 1; }},
        {"dead monster", [&](MemorySaveIO& io) { io.ints[good.blockInts[mob] + 2] = -10; }},
        {"monster of side 2", [&](MemorySaveIO& io) { io.ints[good.blockInts[mob] + 5] = 2; }},
        {"monster with negative points", [&](MemorySaveIO& io) { io.ints[good.blockInts[mob] + 7] = -1; }},
        {"monster timer of 0 ticks", [&](MemorySaveIO& io) { io.ints[firstTimerTicks] = 0; }},
        {"hero level 0", [&](MemorySaveIO& io) { io.ints[good.blockInts[hero] + 18] = 0; }},
        {"hero lives -1", [&](MemorySaveIO& io) { io.ints[good.blockInts[hero] + 2] = -1; }},
        {"hero speed -1", [&](MemorySaveIO& io) { io.ints[good.blockInts[hero] + 5] = -1; }},
        {"hero above its most health",
         [&](MemorySaveIO& io) {
             io.ints[good.blockInts[hero] + 20] = io.ints[good.blockInts[hero] + 21] + 1;
         }},
        {"hero on a wall",
         [&](MemorySaveIO& io) {
             io.ints[good.blockInts[hero]] = wx;
             io.ints[good.blockInts[hero] + 1] = wy;
         }},
        {"hero of no class", [&](MemorySaveIO& io) { io.strings[good.blockStrings[hero]] = "BARD"; }},
        {"no floor", [&](MemorySaveIO& io) { io.blockNames[map] = "Lost"; }},
        {"no hero", [&](MemorySaveIO& io) { io.blockNames[hero] = "Lost"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copied anew, so a case carries its own damage and none from those before it.
        MemorySaveIO damaged = good;
        c.damage(damaged);
        EXPECT_NE(dv::DvSaveCheck::check(damaged), std::nullopt);
        // Two cases, one in the map and one in a monster, also take the longer way through the
        // store, which costs a new game each time; the others stop at the check.
        if (std::string(c.what) == "tile number 0" || std::string(c.what) == "monster on a wall") {
            // Through the store: refused before anything is built, logged,
            // and still there afterwards.
            store(damaged);
            // Emptied so that the message found next comes from this refusal.
            storeLog.clear();
            EXPECT_FALSE(dv::DvSaveCheck::hasLoadableSave());
            ASSERT_FALSE(storeLog.empty());
            EXPECT_NE(storeLog.back().find("cannot be resumed"), std::string::npos);
            // Copied aside: the next save writes over the slot.
            EXPECT_NE(storeLog.back().find("a copy is kept"), std::string::npos) << storeLog.back();
            const auto memory =
                std::dynamic_pointer_cast<platform::LocalStoreMemory>(platform::LocalStore::shared());
            ASSERT_TRUE(memory && !memory->kept().empty());
            // The newest kept copy equals what is stored, so the refusal altered neither.
            EXPECT_EQ(memory->kept().back().second, memory->stored("duvessa"));
            std::string refusal;
            EXPECT_FALSE(dv::DvGame::load(screen.get(), &refusal));
            EXPECT_FALSE(refusal.empty());
            // After the refused load there is no world and no hero, not even a half-built one.
            EXPECT_FALSE(data::Registery::world);
            EXPECT_FALSE(data::Registery::player);
            EXPECT_TRUE(data::SaveSystem::getLoadIO()->hasSave());
            // The refused load leaves no game running, so another is started for what follows. The
            // remaining cases still work on the record copied at the beginning.
            playedGame();
        }
    }
}

} // namespace
