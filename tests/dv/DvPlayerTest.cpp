/*
 * Follows the hero through his starting kit, experience, gold, picking up, death and respawn, and
 * his save record. The tests share the fixture's player, and makePlayer puts a new hero in his
 * place; with a last argument of true he gets his class's kit, otherwise his bag starts bare. The
 * save tests write to a MemorySaveIO, whose lists of integers and strings can be compared or
 * altered by position, and call startLoad before reading it back. A record that is refused must
 * leave the present hero as he was.
 */
#include "data/io/LocalStoreIO.h"
#include "dv/DvSaveError.h"
#include "dv/ItemFixture.h"
#include "dv/MemorySaveIO.h"
#include "mirel/MrlText.h"
#include "mirel/MrlUtil.h"
#include "platform/LocalStoreMemory.h"

#include <gmock/gmock.h>

#include <functional>

using dv::BagGrantResult;
using dv::DvItem;
using dv::DvPlayer;

namespace {

// The bag is one list of 25 slots: spells lie in 5 to 9, the weapon in hand in 14 and the pack in
// 16 to 24. Expected kits and fillBag follow the same order, so moving a slot breaks them
// together.
constexpr size_t SPELL0 = 5, WEAPON = 14, PACK0 = 16;

// Adds an in-memory local store to the item fixture, so that what a test stores stays within the
// process.
class DvPlayerTest : public ItemTest {
protected:
    // The reset comes after the install, so LocalStoreIO starts over with the new store already in
    // place.
    void SetUp() override {
        ItemTest::SetUp();
        platform::LocalStore::install(std::make_shared<platform::LocalStoreMemory>());
        data::io::LocalStoreIO::reset();
    }
    // The base fixture is taken down while the store is still installed; the store goes last.
    void TearDown() override {
        ItemTest::TearDown();
        data::io::LocalStoreIO::reset();
        platform::LocalStore::install(nullptr);
    }
    // A hero may have no current animation, hence the check before its name is read.
    std::string animation() const { return player->_curAnim ? player->_curAnim->name : ""; }
};

TEST_F(DvPlayerTest, EachClassStartsWithItsStatisticsAndKit) {
    // The slots run from 0 to the weapon's 14, while stacks cover just the leading potion slots.
    struct Case {
        const char* classId;
        int attack, defense, speed, spirit, hp;
        std::vector<std::string> slots;
        std::vector<int> stacks;
        const char* look;
    };
    const std::vector<Case> cases = {
        {"FIGHTER",
         5,
         3,
         5,
         1,
         12,
         {"RED_POTION", "BLUE_POTION", "", "", "", "BERSERK", "", "", "", "", "", "", "LEATHER_ARMOR", "",
          "SHORT_SWORD"},
         {2, 1},
         "idle_short_sword"},
        {"WIZARD",
         2,
         2,
         6,
         4,
         8,
         {"RED_POTION", "PURPLE_POTION", "", "", "", "FIREBALL", "", "", "", "", "", "", "", "", "STAFF"},
         {1, 2},
         "idle_staff"},
        {"THIEF",
         3,
         3,
         10,
         3,
         6,
         {"RED_POTION", "YELLOW_POTION", "GREEN_POTION", "", "", "SHADOW_WALK", "", "", "", "", "", "", "",
          "", "DAGGER"},
         {2, 1, 1},
         "idle_dagger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        makePlayer(c.classId, 5, 5, true);
        EXPECT_EQ(player->attack, c.attack);
        EXPECT_EQ(player->defense, c.defense);
        EXPECT_EQ(player->speed, c.speed);
        EXPECT_EQ(player->spirit, c.spirit);
        EXPECT_EQ(player->hp, c.hp);
        EXPECT_EQ(player->maxHp, c.hp);
        EXPECT_EQ(player->lives, 1);
        EXPECT_EQ(player->level, 1);
        EXPECT_EQ(player->faction, 0);
        auto ids = slotIds();
        // Cut to the 15 slots a case lists, so what lies beyond the weapon is not compared.
        ids.resize(c.slots.size());
        EXPECT_EQ(ids, c.slots);
        for (size_t i = 0; i < c.stacks.size(); ++i)
            EXPECT_EQ(player->bag->slots[i]->item->stackSize, c.stacks[i]);
        EXPECT_EQ(animation(), c.look);
        player->destroy();
    }
    // An unknown class fails on construction and an unknown item on being given; neither falls
    // back to a default.
    EXPECT_THROW(DvPlayer("BARD"), std::runtime_error);
    EXPECT_THROW(
        {
            makePlayer("THIEF");
            player->give("MAGIC_BEANS");
        },
        std::runtime_error);
}

TEST_F(DvPlayerTest, ExperienceRaisesLevelsAndHeals) {
    makePlayer("FIGHTER");
    std::vector<int> told;
    player->addOnGainXP([&](int amount) { told.push_back(amount); });
    // The second level begins at 75, so 74 stops one short and the next single point crosses it.
    // Most health then goes from 12 to 16.
    player->gainExperience(74);
    EXPECT_EQ(player->level, 1);
    player->gainExperience(1);
    EXPECT_EQ(player->level, 2);
    EXPECT_EQ(player->maxHp, 16);
    EXPECT_THAT(textsOn(*player), testing::ElementsAre(str("UI_LEVEL") + " 2", "+4 " + str("life")));

    // Emptied so that the count below covers this gain alone: two levels with two texts each make
    // four. Health starts at 1 to show that it is filled up to 16 + 2 × 4 = 24.
    texts.clear();
    player->hp = 1;
    player->gainExperience(400 - 75 + 100); // 500 in all: levels 3 and 4 at once
    EXPECT_EQ(player->level, 4);
    EXPECT_EQ(player->maxHp, 24);
    EXPECT_EQ(player->hp, 24);
    EXPECT_EQ(textsOn(*player).size(), 4u) << "each level its own texts";
    EXPECT_EQ(told, (std::vector<int>{74, 1, 425})) << "listeners once per gain, after its levels";

    // The table ends at level 9: from 10 on a level changes nothing but heals.
    player->level = 9;
    // What four health a level gives a fighter at level 9: 12 + 8 × 4 = 44.
    player->maxHp = 44;
    // One point short of the next threshold. The level has to be set first, because nextLevel is
    // asked for the hero's current one.
    player->xp = static_cast<int>(player->nextLevel()) - 1;
    player->hp = 3;
    texts.clear();
    player->gainExperience(1);
    EXPECT_EQ(player->level, 10);
    EXPECT_EQ(player->maxHp, 44);
    EXPECT_EQ(player->hp, 44);
    EXPECT_THAT(textsOn(*player), testing::ElementsAre(str("UI_LEVEL") + " 10"));

    // Experience charges spells of the "xp" statistic by whole levels.
    makePlayer("WIZARD");
    // HEAL goes straight into the first spell slot, and no turn passes before the check, so the
    // charge can come from the gain alone.
    auto heal = item("HEAL");
    player->bag->slots[SPELL0]->swapItem(heal);
    player->gainExperience(5);
    EXPECT_EQ(heal->statPoints, 213);
}

TEST_F(DvPlayerTest, ValueAndTheWeaponInHand) {
    makePlayer("FIGHTER");
    EXPECT_DOUBLE_EQ(player->valueItem(*item("SHORT_SWORD")), 160);
    // Comes to 430, well above the 160 of the short sword, so value follows the item's own numbers
    // and not just its being a weapon.
    EXPECT_DOUBLE_EQ(player->valueItem(*item("MACE")), 80 * 13 / 2.0 - 90);
    EXPECT_EQ(animation(), "idle");
    ASSERT_EQ(player->bag->grant(item("CLAYMORE")), BagGrantResult::SUCCEEDED);
    // The bag is filled directly here, so the look is brought up to date by hand before it is
    // checked.
    player->updateSprite();
    EXPECT_EQ(animation(), "idle_long_sword");
}

TEST_F(DvPlayerTest, GoldIsWhatTheDisplayShows) {
    makePlayer("FIGHTER");
    // A gift of 0 shows no text; 7 and 1 then take the plural and the singular word.
    player->giveMoney(0);
    player->giveMoney(7);
    player->giveMoney(1);
    EXPECT_THAT(textsOn(*player),
                testing::ElementsAre("+7 " + str("POPUP_COINS"), "+1 " + str("POPUP_COIN")));
    EXPECT_EQ(player->gold(), 8);
    // Starts at the 8 the hero already has, so that after the next gift the display and gold()
    // must agree on 12.
    player->infoViewMoney = std::make_shared<mirel::MrlText>(0, 0, 40, "8");
    player->giveMoney(4);
    EXPECT_EQ(player->infoViewMoney->getText(), "12");
    EXPECT_EQ(player->gold(), 12);
}

TEST_F(DvPlayerTest, PickUpTakesWhatFitsAndLeavesTheRest) {
    makePlayer("FIGHTER", 5, 5);
    // A reference, so the later checks read the view's current count and not a copy from the
    // start.
    const int& flashes = view->inventoryFlashes;
    // Items are placed in pixels at 32 to a tile: 5 × 32 = 160 is the hero's own tile.
    auto potion = dv::DvLootFactory::newItem(5 * 32.0, 5 * 32.0, "RED_POTION");
    level->addLootToLevel(screen.get(), potion);
    player->pickup(screen.get(), potion);
    EXPECT_TRUE(level->loots.empty());
    // The very object from the floor moves into the bag; no copy is made.
    EXPECT_EQ(player->bag->slots[0]->item, potion);
    EXPECT_EQ(flashes, 1);

    // With nine caps in the pack and HASTE in the five spell slots, a different spell has neither
    // a place nor a stack to join.
    for (size_t i = PACK0; i < PACK0 + 9; ++i)
        player->bag->slots[i]->swapItem(item("CAP"));
    for (size_t i = SPELL0; i < SPELL0 + 5; ++i)
        player->bag->slots[i]->swapItem(item("HASTE"));
    auto spell = dv::DvSpellFactory::newSpell(5 * 32.0, 5 * 32.0, "FEAR");
    level->addLootToLevel(screen.get(), spell);
    notifications.clear();
    player->pickup(screen.get(), spell);
    ASSERT_EQ(level->loots.size(), 1u);
    // A refused item must not be left pointing at a slot, since it still lies on the floor.
    EXPECT_TRUE(spell->itemSlot.expired());
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].text, str("NOTIFY_INV_FULL"));
    EXPECT_EQ(notifications[0].colour, 0xFF001Au);
    // The inventory flashes for a refusal as well as for a success.
    EXPECT_EQ(flashes, 2);
}

TEST_F(DvPlayerTest, OneRespawnOnAFreeTileNearestTheStartThenTheEnd) {
    makePlayer("FIGHTER", 3, 3, true);
    const int& gameOvers = view->gameOvers;
    const mirel::MrlPoint start = *level->startingLocation;
    // Stands on the start tile itself, which has to be cleared before the hero can return there.
    auto monster = mob(static_cast<int>(start.x), static_cast<int>(start.y));
    auto potion = player->bag->slots[1]->item; // the blue potion: +6 defense for 120 ticks
    potion->activate(player, nullptr, std::nullopt);
    EXPECT_EQ(player->buffs["defense"], 6);
    auto berserk = player->bag->slots[SPELL0]->item;
    // Spent charge and shrunken scale are set up so that the checks after the respawn show both
    // being restored.
    berserk->statPoints = 0;
    player->scale = mirel::MrlPoint(0.2, 0.2);

    monster->killActor(screen.get(), player, 50);
    EXPECT_TRUE(player->isDying);
    // The life is taken at the moment of the kill, before the dying has run its course.
    EXPECT_EQ(player->lives, 0);
    EXPECT_GE(mirel::MrlUtil::distance(*monster->getTilePos(), start), 5) << "the start area is cleared";
    // The monster comes back to the start before the hero does.
    monster->setTilePos(static_cast<int>(start.x), static_cast<int>(start.y));
    // Lets the dying finish; the respawn happens in this second and not inside killActor.
    advance(1.0);
    EXPECT_FALSE(player->isDying);
    EXPECT_EQ(player->hp, player->maxHp);
    // The potion's buff and the timer that would end it go together; a timer left behind could
    // later take 6 from a defense that no longer holds it.
    EXPECT_EQ(player->buffs["defense"], 0);
    EXPECT_TRUE(player->timers.empty());
    EXPECT_EQ(berserk->statPoints, berserk->statPointsRequired);
    EXPECT_EQ(player->scale.x, 1);
    EXPECT_EQ(player->angle, 0);
    const auto at = *player->getTilePos();
    EXPECT_FALSE(at.x == start.x && at.y == start.y) << "never on a creature";
    // The start is occupied, so the nearest free tile is a direct neighbour at distance 1; a
    // diagonal one would be about 1.41 away.
    EXPECT_DOUBLE_EQ(std::hypot(at.x - start.x, at.y - start.y), 1.0);
    EXPECT_EQ(gameOvers, 0);

    monster->killActor(screen.get(), player, 50);
    // Dropping from 0 to -1 is what separates the final death from the first, which went from 1 to
    // 0 and still earned a respawn.
    EXPECT_EQ(player->lives, -1);
    advance(1.0);
    EXPECT_EQ(gameOvers, 1);
}

// A fighter with every slot of the bag filled.
void fillBag(DvPlayer& hero) {
    // Listed in slot order: potions, spells, worn things, the weapon at 14, then a mixed pack. The
    // two red potions, at 0 and 18, are told apart by their stacks.
    const std::vector<std::string> ids = {
        "RED_POTION", "BLUE_POTION", "GREEN_POTION", "YELLOW_POTION", "PURPLE_POTION", "BERSERK", "FIREBALL",
        "HEAL",       "TELEPORT",    "FREEZE",       "BOOTS",         "GLOVE",         "CLOAK",   "RING",
        "MACE",       "CAP",         "DAGGER",       "SHADOW_WALK",   "RED_POTION",    "AMULET",  "HELM",
        "BRACELET",   "STAFF",       "SLEEP",        "FULL_HELM"};
    for (size_t i = 0; i < ids.size(); ++i) {
        auto made = dv::DvLootFactory::newItem(-1, -1, ids[i]);
        // The loot factory returns null for a spell's ID, which then goes to the spell factory.
        if (!made) made = dv::DvSpellFactory::newSpell(-1, -1, ids[i]);
        // Stackable items get their index plus one, so index 3 holds 4, and stacks that change
        // places are noticed. Items with a limit of 1 stay at 1.
        made->stackSize = made->stackSizeMax == 1 ? 1 : static_cast<int>(i) + 1;
        made->statPoints = made->statPointsRequired / 3;
        // The weapon alone is enchanted, which puts item buffs into the record too.
        if (i == 14) dv::DvLootFactory::enchantItem(*made, 4);
        auto old = hero.bag->slots[i]->item;
        hero.bag->slots[i]->swapItem(made);
    }
}

TEST_F(DvPlayerTest, AHeroWithAFullBagComesBackTheSame) {
    makePlayer("FIGHTER", 4, 6, true);
    fillBag(*player);
    player->gainExperience(200);
    player->giveMoney(33);
    // Set after the experience, because gaining a level fills health up again.
    player->hp = 5;
    player->addBuff("speed", 2);
    MemorySaveIO io;
    player->save(io);
    const auto ids = slotIds();
    std::vector<int> stacks, charges;
    for (const auto& slot : player->bag->slots) {
        stacks.push_back(slot->item->stackSize);
        charges.push_back(slot->item->statPoints);
    }
    const auto maceBuffs = player->bag->slots[WEAPON]->item->buffs;
    const int savedLevel = player->level, savedXp = player->xp, savedMaxHp = player->maxHp;
    player->destroy();

    // Another tile and a plain starting kit, so a match below has to come from the record.
    makePlayer("FIGHTER", 10, 10, true);
    player->infoViewMoney = std::make_shared<mirel::MrlText>(0, 0, 40, "0");
    io.startLoad();
    player->load(io);
    EXPECT_EQ(slotIds(), ids);
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(player->bag->slots[i]->item->stackSize, stacks[i]) << i;
        EXPECT_EQ(player->bag->slots[i]->item->statPoints, charges[i]) << i;
    }
    EXPECT_EQ(player->bag->slots[WEAPON]->item->buffs, maceBuffs);
    EXPECT_TRUE(player->bag->slots[WEAPON]->item->isGlowing);
    EXPECT_EQ(player->level, savedLevel);
    EXPECT_EQ(player->xp, savedXp);
    EXPECT_EQ(player->maxHp, savedMaxHp);
    EXPECT_EQ(player->hp, 5);
    EXPECT_EQ(player->buffs["speed"], 2);
    EXPECT_EQ(player->getTilePos()->x, 4);
    EXPECT_EQ(player->getTilePos()->y, 6);
    EXPECT_EQ(player->infoViewMoney->getText(), "33");
    EXPECT_EQ(animation(), "idle_axe");

    // Saving the loaded hero must give the same lists again, which also covers saved values that
    // have no check of their own.
    MemorySaveIO again;
    player->save(again);
    EXPECT_EQ(again.ints, io.ints);
    EXPECT_EQ(again.strings, io.strings);
}

TEST_F(DvPlayerTest, BadHeroRecordsAreRefusedAndChangeNothing) {
    makePlayer("FIGHTER", 4, 6, true);
    MemorySaveIO good;
    player->save(good);
    // The bag ends the hero's record, so subtracting the size of a bag saved alone gives the
    // position where it begins in the integers and in the strings.
    MemorySaveIO bagOnly;
    player->bag->save(bagOnly);
    const size_t bagInts = good.ints.size() - bagOnly.ints.size();
    const size_t bagStrings = good.strings.size() - bagOnly.strings.size();
    player->destroy();

    // Every case spoils one thing in a sound record. The fixed positions count from the start of
    // the hero's block, the only one here; at bagInts lies the first slot's presence flag,
    // followed by the tile of its item. A tile of 32 is the first beyond a map numbered 0 to 31.
    const std::vector<std::pair<const char*, std::function<void(MemorySaveIO&)>>> cases = {
        {"unknown class", [](MemorySaveIO& io) { io.strings[0] = "BARD"; }},
        {"tile off the map", [](MemorySaveIO& io) { io.ints[0] = 32; }},
        {"negative lives", [](MemorySaveIO& io) { io.ints[2] = -1; }},
        {"level 0", [](MemorySaveIO& io) { io.ints[18] = 0; }},
        {"negative gold", [](MemorySaveIO& io) { io.ints[19] = -1; }},
        {"health above its most", [](MemorySaveIO& io) { io.ints[20] = io.ints[21] + 1; }},
        {"no health left", [](MemorySaveIO& io) { io.ints[20] = 0; }},
        {"facing of 2", [](MemorySaveIO& io) { io.ints[22] = 2; }},
        {"presence flag of 2", [=](MemorySaveIO& io) { io.ints[bagInts] = 2; }},
        {"a weapon in a potion slot", [=](MemorySaveIO& io) { io.strings[bagStrings] = "DAGGER"; }},
        {"a bag item's tile off the map", [=](MemorySaveIO& io) { io.ints[bagInts + 1] = 40; }},
        {"a bag item's unknown ID", [=](MemorySaveIO& io) { io.strings[bagStrings] = "RED_HERRING"; }},
        {"cut short in the bag", [=](MemorySaveIO& io) { io.strings.resize(bagStrings + 1); }},
        {"no Player block", [](MemorySaveIO& io) { io.blockNames = {"Mob"}; }},
    };
    // A hero of another class and tile than the record's, so even a partial load would show. He is
    // kept through all the cases.
    makePlayer("THIEF", 8, 8, true);
    const auto ids = slotIds();
    const auto weapon = player->bag->slots[WEAPON]->item;
    for (const auto& [name, spoil] : cases) {
        // A new copy each time, so damage does not add up from case to case.
        MemorySaveIO io = good;
        spoil(io);
        io.startLoad();
        EXPECT_THROW(player->load(io), dv::DvSaveError) << name;
        EXPECT_EQ(player->playerClassID, "THIEF") << name;
        EXPECT_EQ(player->getTilePos()->x, 8) << name;
        EXPECT_EQ(player->lives, 1) << name;
        EXPECT_EQ(slotIds(), ids) << name;
        EXPECT_EQ(player->bag->slots[WEAPON]->item, weapon) << name;
        // An effect the thief had before the load; a load that cleared the effects before refusing
        // would lose it.
        EXPECT_EQ(player->specialEffects.count("damage multiplier"), 1u) << name;
    }

    // Health of 0 is alive while the "life" buff keeps it above 0.
    MemorySaveIO lifeKept = good;
    // The same health of 0 was refused above; here the hero's own life buff of 2 keeps the sum
    // above 0.
    lifeKept.ints[20] = 0;
    lifeKept.ints[28] = 2;
    lifeKept.startLoad();
    EXPECT_NO_THROW(player->load(lifeKept));
    EXPECT_EQ(player->buffs["life"], 2);
}

// Melee counts a worn item's "life" into what keeps the hero alive, so a hero
// left at health 0 by a blow stands and plays on, and its save must load.
TEST_F(DvPlayerTest, AHeroKeptAliveByWornLifeSavesAndLoads) {
    makePlayer("FIGHTER", 4, 6, true);
    player->give("HELM");
    // Unlike the buffs map used above, getBuff counts what worn items give.
    ASSERT_EQ(player->getBuff("life"), 2);
    player->hp = 0;
    MemorySaveIO io;
    player->save(io);
    player->destroy();

    makePlayer("FIGHTER", 8, 8, true);
    io.startLoad();
    EXPECT_NO_THROW(player->load(io));
    // Health precedes the bag in the record, yet 0 is acceptable only because of the helm's 2. The
    // load has to know the worn items before it can judge the health.
    EXPECT_EQ(player->hp, 0);
    EXPECT_EQ(player->getBuff("life"), 2);
}

} // namespace
