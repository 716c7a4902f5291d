#include "dv/DvChest.h"
#include "dv/DvSaveError.h"
#include "dv/DvTables.h"
#include "dv/ItemFixture.h"
#include "dv/MemorySaveIO.h"
#include "dv/ui/bag/DvInventoryCell.h"
#include "dv/ui/bag/DvInventoryProxy.h"

#include <gmock/gmock.h>

#include <functional>

using dv::DvItem;
using dv::DvLootFactory;
using dv::DvSpellFactory;

namespace {

class DvItemTest : public ItemTest {
protected:
    // A weapon of that damage with those buffs.
    static std::shared_ptr<DvItem> weapon(int start, int end, std::map<std::string, int> buffs = {}) {
        // Damage and buffs are both replaced, so a comparison depends on the arguments alone and
        // not on the DAGGER's row in the table.
        auto made = DvLootFactory::newItem(-1, -1, "DAGGER");
        made->damage = mirel::Range(start, end);
        made->buffs = std::move(buffs);
        return made;
    }
};

// Superb comes first in a name, whatever follows it. The comparison cases go by damage and buffs
// together.
TEST_F(DvItemTest, FullNameValueAndComparisons) {
    auto dagger = item("DAGGER");
    EXPECT_EQ(dagger->computeFullName(), "Dagger");
    dagger->isSuperb = true;
    EXPECT_EQ(dagger->computeFullName(), "Superb Dagger");
    dagger->isWondrous = true;
    EXPECT_EQ(dagger->computeFullName(), "Superb Wondrous Dagger");
    dagger->isWondrous = false;
    dagger->isMagical = true;
    EXPECT_EQ(dagger->computeFullName(), "Superb Magical Dagger");

    EXPECT_EQ(weapon(5, 12, {{"defense", -2}, {"speed", 2}})->computeMonetaryValue(), 5);
    EXPECT_EQ(weapon(4, 9, {{"speed", -1}})->computeMonetaryValue(), 3);
    EXPECT_EQ(item("RED_POTION")->computeMonetaryValue(), 0);
    // Penalties can push the value to zero or below, so code that pays out must not count on a
    // positive amount.
    EXPECT_LE(weapon(1, 1, {{"speed", -4}})->computeMonetaryValue(), 0);

    struct Case {
        std::shared_ptr<DvItem> a, b;
        bool equal, aMakesBRedundant;
    };
    // Equal items do not make each other redundant, so a caller has to ask both questions. A buff
    // of 0 counts the same as no buff. The ranges 2 to 3 and 1 to 4 share the mean 2.5 and are
    // still not equal, yet the first makes the second redundant. More damage is not enough when
    // the other item has a buff that this one lacks.
    const std::vector<Case> cases = {
        {weapon(1, 3), weapon(1, 3), true, false},
        {weapon(1, 3, {{"attack", 0}}), weapon(1, 3), true, false},
        {weapon(1, 4), weapon(1, 3), false, true},
        {weapon(2, 3), weapon(1, 4), false, true},
        {weapon(1, 4), weapon(1, 3, {{"speed", 1}}), false, false},
        {weapon(1, 3, {{"life", 1}}), weapon(1, 3), false, true},
        {weapon(1, 3), weapon(1, 4), false, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].a->equalTo(*cases[i].b), cases[i].equal) << i;
        EXPECT_EQ(cases[i].a->makesRedundant(*cases[i].b), cases[i].aMakesBRedundant) << i;
    }
}

// The first two flags together decide the colour whatever the third says. The third changes the
// colour only beside the first, and alone it gives no glow.
TEST_F(DvItemTest, GlowColourFollowsTheFlags) {
    EXPECT_EQ(DvItem::glowColourOf(true, true, false), 0x1FE0D7u);
    EXPECT_EQ(DvItem::glowColourOf(true, true, true), 0x1FE0D7u);
    EXPECT_EQ(DvItem::glowColourOf(false, true, false), 0x3CDA25u);
    EXPECT_EQ(DvItem::glowColourOf(true, false, true), 0xE7A918u);
    EXPECT_EQ(DvItem::glowColourOf(true, false, false), 0x206CDFu);
    EXPECT_EQ(DvItem::glowColourOf(false, false, true), std::nullopt);
    EXPECT_EQ(DvItem::glowColourOf(false, false, false), std::nullopt);
}

TEST_F(DvItemTest, ReadinessNeedsThePlayScreenNoUseUnderWayAndAFullCharge) {
    makePlayer("FIGHTER");
    auto potion = item("RED_POTION");
    EXPECT_TRUE(potion->computeIsReadyToActivate());
    // Away from the play screen the item is not ready, and tryToActivate() must turn the request
    // down as well.
    view->playScreen = false;
    EXPECT_FALSE(potion->computeIsReadyToActivate());
    EXPECT_FALSE(potion->tryToActivate());
    view->playScreen = true;

    auto spell = item("BLINK");
    // One point short is still not ready; the charge has to reach the full amount.
    spell->statPoints = spell->statPointsRequired - 1;
    EXPECT_FALSE(spell->computeIsReadyToActivate());
    spell->statPoints = spell->statPointsRequired;
    EXPECT_TRUE(spell->computeIsReadyToActivate());
    // The charge is still full here, so the use under way is the only thing that blocks the spell.
    spell->isActive = true;
    EXPECT_FALSE(spell->computeIsReadyToActivate());
}

// A stack of two is drunk one potion at a time. The first drink leaves the same object in its slot
// with a size of 1; the second empties the slot and cuts the item's link back to it.
TEST_F(DvItemTest, DrinkingUsesUpTheStackAndEndsTheTurn) {
    makePlayer("FIGHTER");
    auto potions = item("BLUE_POTION");
    potions->stackSize = 2;
    player->bag->slots[0]->swapItem(potions);

    ASSERT_TRUE(potions->tryToActivate());
    // The use asks the view for the end of the turn once; the item does not run the turn itself.
    EXPECT_EQ(view->turnsAsked, 1);
    EXPECT_EQ(potions->stackSize, 1);
    EXPECT_EQ(player->bag->slots[0]->item, potions);
    EXPECT_EQ(player->getBuff("defense"), 6);
    ASSERT_EQ(player->timers.size(), 1u);
    EXPECT_EQ(player->timers[0]->ticks, 120);
    EXPECT_EQ(player->timers[0]->buffName, "defense");
    // The statistics already contain the buff, so they are recomputed within the use and not at
    // the next turn.
    EXPECT_EQ(player->stats.defense, player->defense + 6);

    ASSERT_TRUE(potions->tryToActivate());
    EXPECT_EQ(potions->stackSize, 0);
    EXPECT_FALSE(player->bag->slots[0]->item);
    EXPECT_FALSE(potions->inventoryProxy);
    EXPECT_TRUE(potions->itemSlot.expired());
    // A second drink adds to the first while that one still runs: 6 + 6 = 12.
    EXPECT_EQ(player->getBuff("defense"), 12);
}

TEST_F(DvItemTest, TheLastPotionOfAStackInACellLosesItsIcon) {
    makePlayer("FIGHTER");
    auto cell = std::make_shared<dv::DvInventoryCell>();
    auto slot = player->bag->addSlot(cell, &dv::DvEquipSlot::POTION);
    auto potion = item("RED_POTION");
    slot->swapItem(potion);
    // This pointer keeps the icon alive after the potion has let go of it, so its dead flag can
    // still be read below.
    auto icon = dv::DvInventoryProxy::of(*potion);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->visible);
    EXPECT_EQ(cell->getProxy(), icon);
    // Called directly with neither a creature nor a tile, since a potion works on its user.
    potion->activate(player, nullptr, std::nullopt);
    EXPECT_TRUE(icon->dead);
    EXPECT_FALSE(cell->getProxy());
    EXPECT_FALSE(slot->item);
}

TEST_F(DvItemTest, ACastEmptiesTheChargeAndShowsItsBuffsOverTheUser) {
    makePlayer("FIGHTER");
    auto berserk = item("BERSERK");
    player->bag->slots[5]->swapItem(berserk);
    // A spell has to be charged before tryToActivate() accepts it; the direct activate() calls in
    // other tests do without this.
    berserk->statPoints = berserk->statPointsRequired;
    ASSERT_TRUE(berserk->tryToActivate());
    EXPECT_EQ(berserk->statPoints, 0);
    // No projectile is involved, so the cast is over by the time the call returns.
    EXPECT_FALSE(berserk->isActive);
    EXPECT_EQ(player->getBuff("attack"), 3);
    EXPECT_EQ(player->getBuff("speed"), 3);
    EXPECT_THAT(textsOn(*player), testing::ElementsAre("+3 " + str("attack"), "+3 " + str("speed")));
}

// In the third case the floor index 7 is halved and rounded up to caster level 4. The THIEF's own
// level of 1 plays no part, so the fireball does 3 to 8.
TEST_F(DvItemTest, AnAimedCastRollsItsDamageByCasterLevel) {
    struct Case {
        const char* classId;
        int heroLevel, floor, least, most;
    };
    // A fighter casts at half the floor index, rounded up; a wizard at its
    // experience level.
    for (const Case& c :
         {Case{"FIGHTER", 8, 0, 1, 3}, Case{"WIZARD", 8, 0, 5, 14}, Case{"THIEF", 1, 7, 3, 8}}) {
        SCOPED_TRACE(c.classId);
        makePlayer(c.classId);
        player->level = c.heroLevel;
        // Only the index is changed. The hero stays on the same map, and the caster level is
        // worked out as if on that floor.
        level->index = c.floor;
        for (int i = 0; i < 20; ++i) {
            // With 100 health even the highest roll of 14 leaves the monster alive, so the health
            // it lost is exactly the damage rolled.
            auto monster = mob(7, 7, 100);
            auto fireball = item("FIREBALL");
            fireball->activate(player, monster, std::nullopt);
            const int dealt = 100 - monster->hp;
            EXPECT_GE(dealt, c.least);
            EXPECT_LE(dealt, c.most);
            // The next round puts a fresh monster on the same tile, so this one has to go first.
            level->removeMobFromLevel(screen.get(), monster);
        }
        player->destroy();
    }
}

// The damage is settled when the spell is cast, but the death waits for the projectile. In between
// the monster is a ghost: still on the level, already doomed.
TEST_F(DvItemTest, ALethalCastMakesAGhostThatTheProjectileKills) {
    makePlayer("WIZARD");
    view->holdProjectiles = true;
    // With a single hit point the monster cannot survive any roll.
    auto monster = mob(7, 7, 1);
    auto fireball = item("FIREBALL");
    fireball->activate(player, monster, std::nullopt);
    EXPECT_TRUE(monster->isGhost);
    EXPECT_TRUE(fireball->isActive);
    // Until the landing the spell counts as in use and cannot be cast again.
    EXPECT_FALSE(fireball->computeIsReadyToActivate());
    monster->hp = 50; // whatever happens in flight, the ghost dies
    ASSERT_EQ(view->projectiles.size(), 1u);
    view->landProjectiles();
    EXPECT_FALSE(fireball->isActive);
    EXPECT_TRUE(monster->isGone());
    EXPECT_TRUE(level->mobs.empty());
}

// The spell swaps the monster for another creature at once, while its projectile is still in the
// air. The landing must not pass its effect or a text on to the newcomer.
TEST_F(DvItemTest, AProjectileLandingOnAPolymorphedCreatureTouchesNothing) {
    makePlayer("WIZARD");
    view->holdProjectiles = true;
    auto monster = mob(7, 7, 20);
    item("POLYMORPH")->activate(player, monster, std::nullopt);
    EXPECT_FALSE(monster->isOnLevel());
    ASSERT_EQ(level->mobs.size(), 1u);
    const auto made = std::dynamic_pointer_cast<dv::DvActor>(level->mobs.front());
    const int health = made->hp;
    texts.clear();
    ASSERT_EQ(view->projectiles.size(), 1u);
    // Drops the test's hold on the replaced monster, so the landing has to cope with a target that
    // may no longer exist.
    monster.reset();
    view->landProjectiles();
    EXPECT_EQ(made->hp, health);
    EXPECT_TRUE(texts.empty());
}

TEST_F(DvItemTest, ACastCutOffByAChangeOfFloorIsOver) {
    makePlayer("WIZARD");
    view->holdProjectiles = true;
    auto monster = mob(7, 7, 50);
    auto fireball = item("FIREBALL");
    fireball->activate(player, monster, std::nullopt);
    // Refilled by hand, so that a missing charge cannot be the reason why the spell is not ready.
    fireball->statPoints = fireball->statPointsRequired;
    EXPECT_FALSE(fireball->computeIsReadyToActivate()) << "in flight";
    // The held projectile is never landed in this test. Leaving the floor is what has to end the
    // cast, or the spell would stay in use for good.
    world->goToLevel(1, false);
    EXPECT_TRUE(fireball->computeIsReadyToActivate());
    EXPECT_FALSE(fireball->isActive);
}

TEST_F(DvItemTest, AimedSpellsOnCreatures) {
    makePlayer("FIGHTER");
    auto monster = mob(7, 7, 50);
    item("FREEZE")->activate(player, monster, std::nullopt);
    EXPECT_EQ(monster->getBuff("speed"), -4);
    // The timer takes the buff away again, so a lasting spell has to leave one on its target.
    ASSERT_EQ(monster->timers.size(), 1u);
    EXPECT_EQ(monster->timers[0]->ticks, 60);
    EXPECT_EQ(monster->hp, 50) << "freeze has no damage rows";
    EXPECT_THAT(textsOn(*monster), testing::Contains("-4 " + str("speed")));

    item("SLEEP")->activate(player, monster, std::nullopt);
    EXPECT_TRUE(monster->hasEffect("sleep"));
    // The new effect brings its own timer and leaves the one from FREEZE running.
    EXPECT_EQ(monster->timers.size(), 2u);
}

// User and target are the same creature here, and the look of the target wins: both texts have its
// colour, and there is one burst and not two.
TEST_F(DvItemTest, AMonsterCastOnItselfShowsItsBuffsInTheTargetColour) {
    makePlayer("FIGHTER");
    auto monster = mob(7, 7);
    item("STONE_SKIN")->activate(monster, monster, std::nullopt);
    EXPECT_EQ(monster->buffs["defense"], 5);
    std::vector<uint32_t> colours;
    for (const auto& shown : texts)
        if (shown.creature == monster.get()) colours.push_back(shown.colour);
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xFF8822, 0xFF8822}));
    EXPECT_EQ(view->bursts, 1) << "one burst at the target";
}

// The tile is given and the target is null, because the spell creates its creature. The copy
// fights on the hero's side, gets a health bar, and carries the effect whose timer limits its life
// to 90 ticks.
TEST_F(DvItemTest, TheMirrorIsMadeOnTheTileAndEndsWithItsTimer) {
    makePlayer("WIZARD", 5, 5);
    player->level = 3;
    item("MAGIC_MIRROR")->activate(player, nullptr, mirel::MrlPoint(7, 6));
    ASSERT_EQ(level->mobs.size(), 1u);
    const auto copy = std::dynamic_pointer_cast<dv::DvMob>(level->mobs.front());
    EXPECT_EQ(copy->name, "Mirror");
    EXPECT_EQ(copy->faction, player->faction);
    EXPECT_EQ(copy->getTilePos()->x, 7);
    EXPECT_EQ(view->healthBars, std::vector<const dv::DvActor*>{copy.get()});
    EXPECT_TRUE(copy->hasEffect("magic_mirror"));
    ASSERT_EQ(copy->timers.size(), 1u);
    EXPECT_EQ(copy->timers[0]->ticks, 90);
    EXPECT_THAT(textsOn(*copy), testing::ElementsAre(str("POPUP_MIRROR")));
}

// Halfway through, the ring is above its place and partly faded. At the end its position is back
// where it began, so the move was only for show, and the screen's group no longer holds it.
TEST_F(DvItemTest, ThePickedUpItemRisesFadesAndLeavesTheScreen) {
    auto ring = dv::DvLootFactory::newItem(4 * 32.0, 4 * 32.0, "RING");
    dv::DvLootFactory::enchantItem(*ring, 0);
    ring->doPickupEffect();
    EXPECT_FALSE(ring->isGlowing);
    advance(0.5);
    EXPECT_LT(ring->y, 4 * 32.0);
    EXPECT_LT(ring->getAlpha(), 1);
    advance(0.6);
    EXPECT_EQ(ring->x, 4 * 32.0);
    EXPECT_EQ(ring->y, 4 * 32.0);
    const auto& members = screen->defaultGroup->members;
    // The group holds pointers to the base type, so the ring is cast to that type before it is
    // counted.
    EXPECT_EQ(std::count(members.begin(), members.end(), std::static_pointer_cast<mirel::MrlObject>(ring)),
              0);
}

TEST_F(DvItemTest, HotkeyAimPicksTheNearestVisibleHostileMonster) {
    makePlayer("FIGHTER", 5, 5);
    // A reference, so each later look sees where the cursor is now.
    const auto& cursor = view->cursor;
    auto fireball = item("FIREBALL");
    fireball->statPoints = fireball->statPointsRequired;

    // The argument asks for aiming by hotkey. Aiming spends no charge, which is why the same spell
    // can be aimed three times in a row.
    ASSERT_TRUE(fireball->tryToActivate(true));
    EXPECT_EQ(view->targeting, fireball);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->x, 5) << "no monster: the hero's own tile";

    // Seen from (5, 5), this one is only 1 tile away but not visible. The next two are both 3
    // tiles away, and the last is farther than either.
    auto hidden = mob(6, 5);
    auto first = mob(8, 5);
    auto second = mob(5, 8);
    auto far = mob(9, 9);
    for (const auto& m : {first, second, far})
        m->visible = true;
    hidden->visible = false;
    ASSERT_TRUE(fireball->tryToActivate(true));
    EXPECT_EQ(cursor->x, 8);
    EXPECT_EQ(cursor->y, 5) << "equal distances: the earlier monster of the list";
    // A ghost is already dying and is no longer a target, so the aim moves on to the other monster
    // at distance 3.
    first->isGhost = true;
    ASSERT_TRUE(fireball->tryToActivate(true));
    EXPECT_EQ(cursor->x, 5);
    EXPECT_EQ(cursor->y, 8);
}

TEST_F(DvItemTest, TeleportMovesTheUserToTheTile) {
    makePlayer("WIZARD", 5, 5);
    auto teleport = item("TELEPORT");
    teleport->activate(player, nullptr, mirel::MrlPoint(9, 4));
    EXPECT_EQ(player->getTilePos()->x, 9);
    EXPECT_EQ(player->getTilePos()->y, 4);
    // The move is complete when activate() returns; nothing is in flight that would keep the spell
    // in use.
    EXPECT_FALSE(teleport->isActive);
    EXPECT_TRUE(player->getBuff("attack") == 0) << "buffs do not apply at a tile";
}

TEST_F(DvItemTest, ABustedChestLeavesExactlyOneThingAndGoesAway) {
    int potions = 0;
    const int busts = 400;
    for (int i = 0; i < busts; ++i) {
        auto chest = std::make_shared<dv::DvChest>(3 * 32.0, 3 * 32.0);
        level->addLootToLevel(screen.get(), chest);
        int told = 0;
        // Counts only calls that name this very chest, so a result of 1 means the listener ran
        // once and was given the right object.
        chest->addOnBust([&](dv::DvChest& c) { told += &c == chest.get(); });
        chest->bust(screen.get(), 0);
        EXPECT_EQ(told, 1);
        // The chest itself is loot too, so a size of 1 means that it has gone and that a single
        // item took its place.
        ASSERT_EQ(level->loots.size(), 1u);
        auto loot = std::dynamic_pointer_cast<DvItem>(level->loots[0]);
        ASSERT_TRUE(loot);
        EXPECT_NE(loot->id, "CHEST");
        potions += loot->isPotion();
        level->removeLootFromLevel(screen.get(), level->loots[0]);
    }
    // The expected share is 120 potions in 400 chests. The tolerance accepts 92 to 148, about
    // three standard deviations to either side, so chance alone seldom fails the test.
    EXPECT_NEAR(potions / static_cast<double>(busts), 0.3, 0.07);
}

// One record of an item, written from these values.
struct ItemRecord {
    int tx = 3, ty = 4;
    std::string id = "SHORT_SWORD";
    int damageStart = 2, damageEnd = 4;
    std::vector<std::pair<std::string, int>> buffs = {{"attack", 1}};
    std::vector<std::string> effects;
    int superb = 1, magical = 0, wondrous = 0, duration = -1, stackSize = 1, stackSizeMax = 1;
    std::string stat;
    int statPoints = 0, statPointsRequired = 0;

    // The values carry no labels; a reader knows them only by their order. This order has to match
    // DvItem::loadItem(), with each count written before the entries it counts.
    void write(MemorySaveIO& io) const {
        io.startBlock("Item");
        for (int v : {tx, ty})
            io.writeInt(v);
        io.writeString(id);
        for (int v : {damageStart, damageEnd, static_cast<int>(buffs.size())})
            io.writeInt(v);
        for (const auto& [name, value] : buffs) {
            io.writeString(name);
            io.writeInt(value);
        }
        io.writeInt(static_cast<int>(effects.size()));
        for (const auto& name : effects) {
            io.writeString(name);
            io.writeInt(-1);
        }
        for (int v : {superb, magical, wondrous, duration, stackSize, stackSizeMax})
            io.writeInt(v);
        io.writeString(stat);
        io.writeInt(statPoints);
        io.writeInt(statPointsRequired);
    }
};

// Both items go through one save and come back in the order in which they were written.
TEST_F(DvItemTest, AnEnchantedItemAndACharedSpellSurviveTheirRecords) {
    auto sword = item("SHORT_SWORD");
    DvLootFactory::enchantItem(*sword, 5);
    sword->setTilePos(3, 4);
    auto fireball = DvSpellFactory::newSpell(6 * 32.0, 2 * 32.0, "FIREBALL");
    fireball->statPoints = 200;
    MemorySaveIO io;
    sword->save(io);
    // With false the spell opens no block of its own and follows the sword inside the same one,
    // which is why a single block name is expected.
    fireball->save(io, false);
    EXPECT_EQ(io.blockNames, std::vector<std::string>{"Item"});

    io.startLoad();
    ASSERT_EQ(io.seekToBlock("Item"), 0);
    // With false the item is built but not put on the level; the spell loaded next with true lands
    // among the loot.
    auto back = DvItem::loadItem(io, false);
    EXPECT_EQ(back->id, "SHORT_SWORD");
    EXPECT_EQ(back->buffs, sword->buffs);
    EXPECT_EQ(back->damage.start, sword->damage.start);
    EXPECT_EQ(back->damage.end, sword->damage.end);
    EXPECT_TRUE(back->isSuperb && back->isMagical);
    EXPECT_TRUE(back->isGlowing);
    EXPECT_EQ(back->getTilePos()->x, 3);
    EXPECT_EQ(back->getTilePos()->y, 4);
    EXPECT_TRUE(level->loots.empty());

    auto spellBack = DvItem::loadItem(io, true);
    EXPECT_EQ(spellBack->statPoints, 200);
    EXPECT_EQ(spellBack->statPointsRequired, 360);
    EXPECT_TRUE(spellBack->targetsOther);
    EXPECT_EQ(spellBack->stat, "spirit");
    ASSERT_EQ(level->loots.size(), 1u);
    // The loaded object itself has to be on the level, not a second one made from the same record.
    EXPECT_EQ(level->loots[0], std::static_pointer_cast<dv::Loot>(spellBack));
}

// What a record tells of its item before it is built (the slot type, a
// buff the record lacks taken from the table) is what the built item has,
// for every row of the three tables.
TEST_F(DvItemTest, ARecordTellsTheSlotAndBuffsOfTheItemItBuilds) {
    for (const char* table : {"items.txt", "potions.txt", "spells.txt"}) {
        for (const auto& row : dv::requireTable(table)->iterator()) {
            // Only the ID is filled in, so the slot type and the buffs have to come from the table
            // row.
            DvItem::Record record;
            record.id = row->getField("ID").asString();
            SCOPED_TRACE(record.id);
            const auto built = DvItem::build(record);
            EXPECT_EQ(record.slotType(), built->equipSlot);
            for (const std::string& statistic : DvItem::statNames())
                EXPECT_EQ(record.builtBuff(statistic), built->getBuff(statistic)) << statistic;
            // A buff written in the record wins over the table: 7 is returned whatever the row
            // says.
            record.buffs["life"] = 7;
            EXPECT_EQ(record.builtBuff("life"), 7);
            built->destroy();
        }
    }
    // An ID found in none of the tables gives a null slot type and no exception, so a caller can
    // ask before it builds anything.
    DvItem::Record unknown;
    unknown.id = "WAND_OF_NOTHING";
    EXPECT_EQ(unknown.slotType(), nullptr);
}

// A refused record must throw DvSaveError and leave the level without loot, so the checks have to
// be finished before the item is placed. Several cases sit just past a limit: tile 32, tile -1, a
// stack of 2 with a cap of 1, and a flag of 2.
TEST_F(DvItemTest, BadItemRecordsAreRefusedAndPutNothingOnTheLevel) {
    const std::vector<std::pair<const char*, std::function<void(ItemRecord&)>>> cases = {
        {"unknown ID", [](ItemRecord& r) { r.id = "WAND_OF_NOTHING"; }},
        {"tile off the map", [](ItemRecord& r) { r.tx = 32; }},
        {"negative tile", [](ItemRecord& r) { r.ty = -1; }},
        {"damage ends swapped", [](ItemRecord& r) { r.damageEnd = 1; }},
        {"unknown buff",
         [](ItemRecord& r) {
             r.buffs = {{"luck", 3}};
         }},
        {"buff twice",
         [](ItemRecord& r) {
             r.buffs = {{"attack", 1}, {"attack", 2}};
         }},
        {"too many buffs",
         [](ItemRecord& r) {
             r.buffs.assign(6, {"attack", 1});
         }},
        {"unknown effect", [](ItemRecord& r) { r.effects = {"levitate"}; }},
        {"flag of 2", [](ItemRecord& r) { r.magical = 2; }},
        {"duration below -1", [](ItemRecord& r) { r.duration = -5; }},
        {"empty stack", [](ItemRecord& r) { r.stackSize = 0; }},
        {"stack above its cap", [](ItemRecord& r) { r.stackSize = 2; }},
        {"unknown charging statistic", [](ItemRecord& r) { r.stat = "luck"; }},
        {"charge above what is needed",
         [](ItemRecord& r) {
             // 400 of 360 is more than a full charge. Both numbers are needed, because the default
             // record requires 0.
             r.statPoints = 400;
             r.statPointsRequired = 360;
         }},
        {"negative charge", [](ItemRecord& r) { r.statPoints = -1; }},
    };
    {
        // If the unspoiled record were refused as well, the cases below would pass without proving
        // anything.
        MemorySaveIO io;
        ItemRecord().write(io);
        io.startLoad();
        io.seekToBlock("Item");
        EXPECT_NO_THROW(DvItem::loadItem(io, true)) << "the record the cases start from is sound";
        // The sound item did reach the level. It is removed so that the emptiness checks below
        // start from nothing, and at(0) throws if the item never arrived.
        level->removeLootFromLevel(screen.get(), level->loots.at(0));
    }
    for (const auto& [name, spoil] : cases) {
        ItemRecord record;
        spoil(record);
        MemorySaveIO io;
        record.write(io);
        io.startLoad();
        io.seekToBlock("Item");
        EXPECT_THROW(DvItem::loadItem(io, true), dv::DvSaveError) << name;
        EXPECT_TRUE(level->loots.empty()) << name;
    }
    MemorySaveIO cut;
    ItemRecord().write(cut);
    // Keeps only the first text, so reading fails at the name of the buff.
    cut.strings.resize(1);
    cut.startLoad();
    cut.seekToBlock("Item");
    EXPECT_THROW(DvItem::loadItem(cut, true), dv::DvSaveError) << "a record cut short in its texts";
    MemorySaveIO cutInts;
    ItemRecord().write(cutInts);
    // Takes away the last number written, the charge required. Everything before it reads well, so
    // the failure comes at the very end, and even then nothing may have been placed.
    cutInts.ints.pop_back();
    cutInts.startLoad();
    cutInts.seekToBlock("Item");
    EXPECT_THROW(DvItem::loadItem(cutInts, true), dv::DvSaveError) << "a record cut short in its numbers";
    EXPECT_TRUE(level->loots.empty());
}

} // namespace
