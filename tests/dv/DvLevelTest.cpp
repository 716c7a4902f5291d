/*
 * Builds dungeon floors through the FloorTest fixture and checks what they hold: map frames,
 * stairs, chests, spells, monsters, decorations, notices and music. Most tests fetch a floor with
 * goTo or draw, act on the shared level pointer, then read the same state back from the level's
 * lists and from its tiles, so the two views are checked against each other. Random rules are
 * tested by counting several thousand draws against an expected share with a tolerance. The random
 * generator and the playing track are state outside the level, so seeding and the order of calls
 * matter.
 */
#include "dv/DvChest.h"
#include "dv/FloorFixture.h"
#include "dv/SpriteTiles.h"
#include "mirel/MrlUtil.h"
#include "mirel/MusicManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using dv::DvLevel;

// The class isn't stored on the mob; it is found by taking the factory's table row for its
// typeName. A mob whose typeName has no row there can't be asked for its class.
std::string classOf(const dv::DvMob& mob) {
    return dv::DvMobFactory::rowOfTypename(mob.typeName)->getField("Class").asString();
}

// Map numbers count from 1 while the name table is split into rows of 11 counted from 0, hence the
// subtraction before both divisions. Number 11 gives row 0, column 10, and number 12 gives row 1,
// column 0. The number must be at least 1: 0 would leave a column of -1, which turns into a huge
// index when cast.
std::string frameName(int number) {
    const auto& rows = dv::SpriteTiles::tileNames();
    const auto& row = rows[static_cast<size_t>((number - 1) / 11)];
    return row[static_cast<size_t>((number - 1) % 11)];
}

class DvLevelTest : public FloorTest {};

TEST_F(DvLevelTest, EveryFloorIsLaidOutPaintedAndPopulatedByItsRules) {
    // Indexed by floor number with no bounds check, so it needs an entry for each floor up to
    // LAST_FLOOR.
    const char* palettes[] = {"blue", "blue", "green", "green", "brown", "brown", "red", "red"};
    for (int index = 0; index <= DvLevel::LAST_FLOOR; ++index) {
        for (uint32_t seed : {1u, 77u}) {
            SCOPED_TRACE("floor " + std::to_string(index) + " seed " + std::to_string(seed));
            // Seeding has to come before goTo, because the floor is drawn from the generator
            // there. The same floor and seed then give the same layout, and the trace above names
            // both when a check fails.
            platform::Random::seed(seed + static_cast<uint32_t>(index));
            goTo(index);
            EXPECT_EQ(level->getColor(), palettes[index]);
            const mirel::MrlPoint start = *level->startingLocation;
            int stairs = 0;
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    const std::string name = frameName((*level->mapData)[y][x]);
                    // rfind with position 0 can match only at the front, so this is a "starts
                    // with" test: a frame from another floor's palette fails here. It is an ASSERT
                    // because the substring below relies on the prefix being there.
                    ASSERT_EQ(name.rfind(std::string(palettes[index]) + "_", 0), 0u) << name;
                    // Cuts at the first underscore, so later ones survive: "blue_door_close"
                    // becomes "door_close".
                    const std::string kind = name.substr(name.find('_') + 1);
                    EXPECT_TRUE(kind == "wall1" || kind == "wall2" || kind == "wall3" || kind == "floor0" ||
                                kind == "door_close" || kind == "down")
                        << kind;
                    if (kind == "down") {
                        ++stairs;
                        // Straight-line distance in tiles. Stairs 6 across and 8 down from the
                        // start are 10 away and pass; 6 and 7 give about 9.2 and fail.
                        EXPECT_GE(std::hypot(x - start.x, y - start.y), 9.6);
                    }
                    EXPECT_FALSE(level->getGameTile(x, y)->visible);
                }
            }
            // The last floor has nowhere further down to go, so it must have no stairs at all.
            EXPECT_EQ(stairs, index == DvLevel::LAST_FLOOR ? 0 : 1);
            EXPECT_EQ(frameName((*level->mapData)[start.y][start.x]),
                      std::string(palettes[index]) + "_floor0");

            int chests = 0, spells = 0;
            std::set<std::pair<int, int>> chestCells;
            for (const auto& loot : level->loots) {
                const auto at = *loot->getTilePos();
                if (std::dynamic_pointer_cast<dv::DvChest>(loot)) {
                    ++chests;
                    EXPECT_FALSE(at.intEquals(start));
                    // insert reports false in .second when the cell is already in the set, so two
                    // chests on one tile fail here.
                    EXPECT_TRUE(chestCells.insert({static_cast<int>(at.x), static_cast<int>(at.y)}).second);
                } else if (std::dynamic_pointer_cast<dv::DvSpell>(loot)) {
                    ++spells;
                }
            }
            EXPECT_EQ(chests, 10);
            EXPECT_EQ(spells, 2);
            ASSERT_EQ(level->mobs.size(), 18u);
            for (const auto& entry : level->mobs) {
                const auto mob = std::dynamic_pointer_cast<dv::DvMob>(entry);
                const auto at = *mob->getTilePos();
                EXPECT_GE(mirel::MrlUtil::distance(at, start), 5);
                EXPECT_TRUE(level->getGameTile(at.x, at.y)->loots.empty());
                // Exactly one actor shows two things: no two monsters share a tile, and the tile's
                // own list agrees with the position the monster reports.
                EXPECT_EQ(level->getGameTile(at.x, at.y)->actors.size(), 1u);
                EXPECT_FALSE(mob->visible);
            }
        }
    }
}

TEST_F(DvLevelTest, AFloorBuiltForResumingHasItsMapButNothingOnIt) {
    // With false as second argument the floor gets its map, start and path finder but no monsters
    // or loot, so that a resumed game can put its own there. It is a local object, not the
    // fixture's level, which is why the test destroys it itself.
    DvLevel resumed(2, false);
    EXPECT_TRUE(resumed.mobs.empty());
    EXPECT_TRUE(resumed.loots.empty());
    EXPECT_TRUE(resumed.startingLocation.has_value());
    EXPECT_TRUE(resumed.aStar);
    resumed.destroy();
}

// Monster classes by the level asked of the factory: the two of the level,
// and, 5 % of the time, those of a lower level; never a lower one for the boss.
TEST_F(DvLevelTest, TheFactoryDrawsTheClassesOfTheLevelAndTheBossAlways) {
    struct Case {
        int level;
        // Expected part of the draws by class. The parts need not add up to 1: for level 4 they
        // are 0.665 and 0.285, and the remaining 0.05 goes to lower levels and isn't checked by
        // class.
        std::map<std::string, double> share;
    };
    const std::vector<Case> cases = {
        {0, {{"Bandit", 0.985}, {"Kobold", 0.015}}},
        {4, {{"Spider", 0.95 * 0.7}, {"Ape", 0.95 * 0.3}}},
        {7, {{"Werewolf", 0.95 * 0.7}, {"Minotaur", 0.95 * 0.3}}},
        {42, {{"Kobold", 0.99}}},
        {99, {{"Minotaur", 1.0}}},
    };
    // With 4000 draws the standard deviation of a share is below 0.008, so the tolerance of 0.025
    // used below is more than three of them. Fewer draws would need a wider tolerance.
    const int draws = 4000;
    for (const auto& c : cases) {
        std::map<std::string, int> seen;
        int named = 0;
        for (int i = 0; i < draws; ++i) {
            const auto mob = dv::DvMobFactory::newMobFromLevel(0, 0, c.level);
            ++seen[classOf(*mob)];
            // Adds 1 when the name matches. The name is optional, and an unnamed monster simply
            // compares as different.
            named += mob->name == "Ravovida";
            EXPECT_EQ(mob->hp, mob->vitality);
            EXPECT_EQ(mob->maxHp, mob->vitality);
        }
        // seen[name] creates a zero for a class that never came up, so a missing class shows as a
        // wrong share.
        for (const auto& [name, share] : c.share)
            EXPECT_NEAR(seen[name] / double(draws), share, 0.025) << c.level << " " << name;
        EXPECT_EQ(named, c.level == 99 ? draws : 0);
    }
}

TEST_F(DvLevelTest, AFloorAsksOneLevelMoreOneTimeInTen) {
    // Level 3 gives Succubus and Spider, level 4 Spider and Ape: only a
    // bumped level (and no replacement) gives an ape.
    int apes = 0;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        // The same cell is used in each round, so the monster has to be taken off the floor and
        // destroyed before the next one is made.
        const auto mob = level->createAndaddMob(mirel::MrlPoint(3, 3), 3);
        apes += classOf(*mob) == "Ape";
        level->removeMobFromLevel(nullptr, mob);
        mob->destroy();
    }
    // A tenth of the calls are bumped to level 4, 95 % of those keep that level's classes, and 30
    // % of these are apes: 0.0285, or about 85 in 3000.
    EXPECT_NEAR(apes / double(draws), 0.1 * 0.95 * 0.3, 0.01);
}

TEST_F(DvLevelTest, AMirrorIsAWeakenedCopyOnItsSourcesSide) {
    auto hero = makePlayer("FIGHTER", 5, 5);
    const auto ofHero = level->createAndAddMirror(mirel::MrlPoint(6, 5), 1, true, hero);
    // A mirror of the hero can't copy a monster type, so it takes a fixed one. A mirror of a
    // monster, below, keeps its source's typeName.
    EXPECT_EQ(ofHero->typeName, "bandit_long_swords");
    EXPECT_EQ(ofHero->faction, dv::DvActor::HERO_SIDE);
    EXPECT_EQ(ofHero->xpValue, 0);
    EXPECT_EQ(*ofHero->name, "Mirror");
    EXPECT_TRUE(ofHero->bag->slots.empty());
    const auto caster = monster("elemental_red", 8, 8);
    const auto ofMob = level->createAndAddMirror(mirel::MrlPoint(9, 8), 1, true, caster);
    EXPECT_EQ(ofMob->typeName, "elemental_red");
    EXPECT_EQ(ofMob->defense, caster->defense);
    // The health is between 0.3 and 0.6 of the source's, rounded up: a source with 11 gives 4 to
    // 7.
    EXPECT_LE(ofMob->maxHp, static_cast<int>(std::ceil(caster->maxHp * 0.6)));
    EXPECT_GE(ofMob->maxHp, static_cast<int>(std::ceil(caster->maxHp * 0.3)));
    EXPECT_FALSE(ofMob->bag->spells().hasNext());
}

TEST_F(DvLevelTest, RandomUnblockedTileGivesOnlyFreeTilesInSight) {
    auto hero = makePlayer("FIGHTER", 16, 16);
    // The tile choice depends on what is in sight, so the field of view has to be computed before
    // the draws.
    level->updateFieldOfView(screen.get());
    mob(17, 16);
    for (int i = 0; i < 500; ++i) {
        const auto tile = level->randomUnblockedTile(mirel::MrlPoint(16, 16));
        // A draw may end without a tile, which is a valid answer that callers must handle.
        if (!tile) continue;
        const auto* cell = level->getGameTile(tile->x, tile->y);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->visibility, mirel::Visibility::IN_SIGHT);
        EXPECT_FALSE(level->isBlockingMovement(tile->x, tile->y, true));
    }
    // Out of sight nothing qualifies.
    EXPECT_FALSE(level->randomUnblockedTile(mirel::MrlPoint(3, 3)).has_value());
}

TEST_F(DvLevelTest, ProtectingTheRespawnPointMakesAllUnawareAndClearsTheStart) {
    goTo(1);
    const auto start = *level->startingLocation;
    std::vector<std::shared_ptr<dv::DvMob>> near;
    for (const auto& p : {mirel::MrlPoint(0, 0), mirel::MrlPoint(1, 0), mirel::MrlPoint(0, 1)}) {
        const mirel::MrlPoint at(start.x + p.x, start.y + p.y);
        // Neighbours of the start may be walls or already taken, so these offsets are tried and
        // the blocked ones skipped.
        if (level->isBlockingMovement(at.x, at.y)) continue;
        near.push_back(monster("bandit_knives", at.x, at.y));
        near.back()->aware = 5;
    }
    level->protectRespawnPoint();
    // Runs over the floor's own population too, not just the monsters placed above. One actor per
    // tile shows that the moved ones weren't stacked.
    for (const auto& entry : level->mobs) {
        const auto m = std::dynamic_pointer_cast<dv::DvMob>(entry);
        EXPECT_EQ(m->aware, 0);
        EXPECT_GE(mirel::MrlUtil::distance(*m->getTilePos(), start), 5);
        EXPECT_EQ(level->getGameTile(m->getTilePos()->x, m->getTilePos()->y)->actors.size(), 1u);
    }
    // Where no cell away from the start is left, the monsters stay.
    draw({"", ".....", "....."}, mirel::MrlPoint(1, 1));
    // The farthest open cell from (1, 1) is (4, 2), three across and one down, so nothing lies 5
    // away. The monster must then be kept, not dropped.
    monster("bandit_knives", 2, 1)->aware = 3;
    level->protectRespawnPoint();
    EXPECT_EQ(level->mobs.size(), 1u);
}

TEST_F(DvLevelTest, DecorationsSkipDoorsAndStairsAndRaiseTheLootOnTheTile) {
    goTo(0);
    dv::Tile* door = nullptr;
    dv::Tile* stairs = nullptr;
    // Must start without loot, so that the chest added later is the last entry in the tile's list.
    dv::Tile* ground = nullptr;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            auto* t = level->getGameTile(x, y);
            if (t->isDoor)
                door = t;
            else if (t->isStairs)
                stairs = t;
            else if (!ground && !t->blocksMovement && t->loots.empty())
                ground = t;
        }
    ASSERT_TRUE(door && stairs && ground);
    level->addDecoration(*door, screen.get());
    level->addDecoration(*stairs, screen.get());
    EXPECT_TRUE(door->decorationIndices.empty());
    EXPECT_TRUE(stairs->decorationIndices.empty());
    level->createAndaddChest(mirel::MrlPoint(ground->mapX, ground->mapY));
    const auto chest = std::dynamic_pointer_cast<mirel::MrlObject>(ground->loots.back());
    // Read before decorating, since one decoration lifts the loot on its tile by exactly one.
    const int z = chest->zIndex;
    level->addDecoration(*ground, screen.get());
    ASSERT_EQ(ground->decorationIndices.size(), 1u);
    EXPECT_GE(ground->decorationIndices[0], 21);
    EXPECT_LE(ground->decorationIndices[0], 36);
    EXPECT_EQ(chest->zIndex, z + 1);
}

TEST_F(DvLevelTest, SeenStairsNotifyByProgressSensedOnesDoNot) {
    level->foundStairs(false);
    level->foundStairs(true);
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].text, str("NOTIFY_STAIRS"));
    EXPECT_EQ(notifications[0].colour, 0xFCF8F8u);
    EXPECT_TRUE(level->stairsAreFound);
}

TEST_F(DvLevelTest, AChestOfAFloorDropsTheItemsOfThatFloorOrTheNext) {
    for (int index : {0, 5}) {
        goTo(index);
        makePlayer("FIGHTER", level->startingLocation->x, level->startingLocation->y);
        int items = 0;
        for (int i = 0; i < 300; ++i) {
            auto chest = std::make_shared<dv::DvChest>(3 * 32.0, 3 * 32.0);
            level->addLootToLevel(screen.get(), chest);
            ASSERT_TRUE(dv::DvChest::bustIfChest(screen.get(), chest));
            const auto dropped = std::dynamic_pointer_cast<dv::DvItem>(level->loots.back());
            // Taking the drop away keeps 300 rounds from piling up on one tile.
            level->removeLootFromLevel(screen.get(), dropped);
            if (dropped->isPotion()) continue;
            ++items;
            const auto row = data::Resources::getStatsFile("items.txt")->getEntry("ID", dropped->id);
            const int lo = row->getField("LevelMin").asInt(), hi = row->getField("LevelMax").asInt();
            // Levels in the table count from 1 and floors from 0. Floor 5 therefore accepts an
            // item whose range holds 6 or 7.
            EXPECT_TRUE((lo <= index + 1 && index + 1 <= hi) || (lo <= index + 2 && index + 2 <= hi))
                << dropped->id;
        }
        // Potions are skipped above; this makes sure that enough items remained for the range
        // check to mean something.
        EXPECT_GT(items, 150);
    }
}

TEST_F(DvLevelTest, MusicChangesOnlyAtFloorsZeroFourAndSeven) {
    // The steps must stay in rising order: floors 1, 3 and 6 are expected to keep the track that
    // an earlier step started.
    const std::vector<std::pair<int, std::string>> steps = {{0, "dv.MainThemeOne"}, {1, "dv.MainThemeOne"},
                                                            {3, "dv.MainThemeOne"}, {4, "dv.MainThemeTwo"},
                                                            {6, "dv.MainThemeTwo"}, {7, "dv.BossTheme"}};
    for (const auto& [index, track] : steps) {
        DvLevel::playMusicByIndex(index);
        EXPECT_EQ(mirel::MusicManager::currentlyPlayingName, track) << index;
    }
}

TEST_F(DvLevelTest, AFloorTooSmallForItsPopulationIsRefusedNotAHang) {
    // A layout whose start area leaves no cell for a monster: every layout
    // fails the same way, and construction gives up.
    const std::vector<std::string> tiny = {"", ".....", "....."};
    const int wall = DvLevel::paletteTile(0, "wall1"), ground = DvLevel::paletteTile(0, "floor0");
    // Starts as solid wall and opens just the ten cells of the sketch, with sketch row r landing
    // on map row r.
    mirel::MrlMapData rows(32, std::vector<int>(32, wall));
    for (size_t r = 0; r < tiny.size(); ++r)
        for (size_t c = 0; c < tiny[r].size(); ++c)
            if (tiny[r][c] == '.') rows[r][c] = ground;
    auto cramped = std::make_shared<DvLevel>(0, rows, mirel::MrlPoint(1, 1));
    EXPECT_ANY_THROW(cramped->addMobs(1));
    // The failed attempt must leave no half-placed population behind.
    EXPECT_TRUE(cramped->mobs.empty());
    cramped->destroy();
}

} // namespace
