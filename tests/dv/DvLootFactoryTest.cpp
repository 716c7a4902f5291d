/*
 * Makes items, potions and spells through the loot factories and checks them against their tables:
 * fixed fields by ID, random choice by weight, enchantment by tier, and spell damage by level.
 * Lookup by an unsuitable ID gives null, while a random draw with no candidate throws. Weighted
 * draws are counted over 4000 makes and compared with weight divided by total weight. The pool of
 * remaining spells is static and shared between calls, so the test on it depends on how many were
 * drawn before.
 */
#include "dv/DvWeightedChoice.h"
#include "dv/ItemFixture.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

using dv::DvEquipSlot;
using dv::DvLootFactory;
using dv::DvSpellFactory;

namespace {

class FactoryTest : public ItemTest {};

// How often each ID comes out of n makes.
template <class Make> std::map<std::string, double> shares(int n, Make make) {
    // Each make adds 1/n to its ID, so the results are shares that add up to about 1. make must
    // not return null, since the ID is read straight from it.
    std::map<std::string, double> counts;
    for (int i = 0; i < n; ++i)
        counts[make()->id] += 1.0 / n;
    return counts;
}

TEST_F(FactoryTest, ItemsAndPotionsComeFromTheirTables) {
    auto sword = DvLootFactory::newItem(-1, -1, "SHORT_SWORD");
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->name, str("SHORT_SWORD"));
    EXPECT_EQ(sword->spriteIndex, "short_sword");
    EXPECT_EQ(*sword->equipSlot, DvEquipSlot::WEAPON);
    EXPECT_EQ(sword->damage.start, 1);
    EXPECT_EQ(sword->damage.end, 3);
    EXPECT_EQ(sword->stackSizeMax, 1);
    EXPECT_TRUE(sword->buffs.empty());

    auto boots = DvLootFactory::newItem(-1, -1, "TUNDRA_BOOTS");
    // Comparing the whole map also catches a statistic that shouldn't be there, which a single
    // getBuff would miss.
    EXPECT_EQ(boots->buffs, (std::map<std::string, int>{{"speed", 2}, {"defense", 1}}));

    auto potion = DvLootFactory::newItem(-1, -1, "GREEN_POTION");
    ASSERT_TRUE(potion);
    EXPECT_EQ(*potion->equipSlot, DvEquipSlot::POTION);
    EXPECT_TRUE(potion->consumable);
    EXPECT_EQ(potion->stackSizeMax, -1);
    EXPECT_EQ(potion->duration, 80);
    EXPECT_EQ(potion->getBuff("attack"), 3);
    ASSERT_EQ(potion->specialEffects.size(), 1u);
    EXPECT_EQ(potion->specialEffects[0]->name, "damage multiplier");
    // The strength of an effect is held as optional text, hence the dereference and the comparison
    // with "2" as a string.
    EXPECT_EQ(*potion->specialEffects[0]->textValue(), "2");

    // A spell's ID is refused just like an unknown one: the item factory returns null and doesn't
    // throw. The spell factory does the same for an item's ID.
    EXPECT_FALSE(DvLootFactory::newItem(-1, -1, "FIREBALL"));
    EXPECT_FALSE(DvLootFactory::newItem(-1, -1, "NO_SUCH_THING"));
}

TEST_F(FactoryTest, SpellsTakeAimChargeAndEffectFromTheirTable) {
    struct Case {
        const char* id;
        bool other, tile;
        const char* stat;
        // Points of the statistic needed to charge the spell. A new spell starts at 0, so it can't
        // be charged from the outset.
        int charge;
    };
    for (const Case& c :
         {Case{"BLINK", false, false, "spirit", 360}, Case{"FIREBALL", true, false, "spirit", 360},
          Case{"TELEPORT", false, true, "spirit", 720}, Case{"MAGIC_MIRROR", false, true, "spirit", 720},
          Case{"HEAL", false, false, "xp", 1600}, Case{"SHADOW_WALK", false, false, "speed", 1200}}) {
        SCOPED_TRACE(c.id);
        auto spell = DvSpellFactory::newSpell(-1, -1, c.id);
        ASSERT_TRUE(spell);
        EXPECT_EQ(*spell->equipSlot, DvEquipSlot::SPELL);
        EXPECT_EQ(spell->targetsOther, c.other);
        EXPECT_EQ(spell->targetsEmptyTile, c.tile);
        EXPECT_EQ(spell->stat, c.stat);
        EXPECT_EQ(spell->statPointsRequired, c.charge);
        EXPECT_EQ(spell->statPoints, 0);
    }
    auto heal = DvSpellFactory::newSpell(-1, -1, "HEAL");
    // The buff is negative: healing comes at the price of 3 defense.
    EXPECT_EQ(heal->getBuff("defense"), -3);
    ASSERT_EQ(heal->specialEffects.size(), 1u);
    EXPECT_EQ(heal->specialEffects[0]->name, "heal");
    EXPECT_FALSE(DvSpellFactory::newSpell(-1, -1, "DAGGER"));
}

TEST_F(FactoryTest, RandomLootFollowsTheWeightsOfItsCandidates) {
    const int n = 4000;
    const double tolerance = 0.025;
    struct Case {
        int level;
        std::map<std::string, double> expected;
    };
    // Level 5 has six candidates of weight 100 and one of 50, 650 in total. RUNE_SWORD thus comes
    // up in about 7.7 % of draws and the others in about 15.4 %, a gap wider than the tolerance.
    const double sixth = 1.0 / 6, share = 100.0 / 650;
    const std::vector<Case> cases = {
        {0,
         {{"BOOTS", sixth},
          {"LEATHER_ARMOR", sixth},
          {"CAP", sixth},
          {"GLOVE", sixth},
          {"DAGGER", sixth},
          {"SHORT_SWORD", sixth}}},
        {5,
         {{"RUNE_SWORD", 50.0 / 650},
          {"CLOAK", share},
          {"GEMMED_AMULET", share},
          {"FULL_HELM", share},
          {"GAUNTLET", share},
          {"BATTLE_AXE", share},
          {"AXE", share}}},
        {7,
         {{"TUNDRA_BOOTS", sixth},
          {"FULL_PLATE_MAIL", sixth},
          {"GEMMED_RING", sixth},
          {"GOLDEN_HELM", sixth},
          {"CLAYMORE", sixth},
          {"BROAD_SWORD", sixth}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto got = shares(n, [&] { return DvLootFactory::newRandomItem(-1, -1, c.level); });
        // Equal size closes the gap left by the loop below: an ID that isn't expected would
        // otherwise go unnoticed.
        ASSERT_EQ(got.size(), c.expected.size());
        for (const auto& [id, p] : c.expected)
            EXPECT_NEAR(got[id], p, tolerance) << id;
    }
    auto potions = shares(n, [] { return DvLootFactory::newRandomPotion(-1, -1); });
    // Potions are drawn without a level; the five weights add up to 300.
    const std::map<std::string, double> expected = {{"RED_POTION", 100.0 / 300},
                                                    {"PURPLE_POTION", 65.0 / 300},
                                                    {"GREEN_POTION", 50.0 / 300},
                                                    {"BLUE_POTION", 50.0 / 300},
                                                    {"YELLOW_POTION", 35.0 / 300}};
    ASSERT_EQ(potions.size(), expected.size());
    for (const auto& [id, p] : expected)
        EXPECT_NEAR(potions[id], p, tolerance) << id;
}

TEST_F(FactoryTest, NoCandidateIsAnErrorAndWeightlessRowsAreNeverChosen) {
    EXPECT_NO_THROW(DvLootFactory::newRandomItem(-1, -1, 98));
    // The outer check sees just the exception's type. The inner catch compares the message and
    // throws again so that the outer one still has something to see.
    EXPECT_THROW(
        {
            try {
                DvLootFactory::newRandomItem(-1, -1, 99);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Failed to generate random item!");
                throw;
            }
        },
        std::runtime_error);

    // Only positions 1 and 4 have a positive weight. The zeros and the negative must never be
    // chosen, and 500 draws make it all but certain that both valid ones turn up.
    const std::vector<int> weights = {0, 3, 0, -2, 1};
    std::set<size_t> chosen;
    for (int i = 0; i < 500; ++i)
        chosen.insert(static_cast<size_t>(
            dv::weightedChoice(weights.begin(), weights.end(), [](int w) { return w; }) - weights.begin()));
    EXPECT_EQ(chosen, (std::set<size_t>{1, 4}));
    const std::vector<int> none = {0, 0};
    // When no weight is positive the result is the end iterator, so callers have to test for it
    // before dereferencing.
    EXPECT_EQ(dv::weightedChoice(none.begin(), none.end(), [](int w) { return w; }), none.end());
}

TEST_F(FactoryTest, EnchantmentTiersSetFlagsGlowAndBonus) {
    auto boots = DvLootFactory::newItem(-1, -1, "BOOTS");
    DvLootFactory::enchantItem(*boots, 0);
    EXPECT_TRUE(boots->isSuperb);
    EXPECT_FALSE(boots->isMagical || boots->isWondrous);
    EXPECT_EQ(boots->getBuff("speed"), 2);
    EXPECT_TRUE(boots->isGlowing);
    EXPECT_TRUE(boots->hasGlow);
    EXPECT_EQ(dv::DvItem::glowColourOf(true, false, false), 0x206CDFu);

    // Tier 7 on a weapon: both damage ends up by one, one statistic up by two.
    auto dagger = DvLootFactory::newItem(-1, -1, "DAGGER");
    DvLootFactory::enchantItem(*dagger, 7);
    EXPECT_TRUE(dagger->isSuperb && dagger->isWondrous && !dagger->isMagical);
    EXPECT_EQ(dagger->damage.start, 2);
    EXPECT_EQ(dagger->damage.end, 3);
    // One entry shows that the bonus of two went to a single statistic and wasn't split.
    ASSERT_EQ(dagger->buffs.size(), 1u);
    EXPECT_EQ(dagger->buffs.begin()->second, 2);

    // Tier 4 gloves: +1 attack and +1 to one of the others.
    auto glove = DvLootFactory::newItem(-1, -1, "GLOVE");
    DvLootFactory::enchantItem(*glove, 4);
    EXPECT_TRUE(glove->isSuperb && glove->isMagical);
    // The second bonus lands on a random statistic, so the total is checked and not a fixed entry.
    int sum = 0;
    for (const auto& [statistic, value] : glove->buffs)
        sum += value;
    EXPECT_EQ(sum, 3) << "the glove's 1, superb 1, magical 1";
    EXPECT_GE(glove->getBuff("attack"), 2);

    // Magical armour never draws its own statistic; a magical weapon may draw any.
    std::set<std::string> armourDraws, weaponDraws;
    for (int i = 0; i < 300; ++i) {
        auto armour = DvLootFactory::newItem(-1, -1, "LEATHER_ARMOR");
        DvLootFactory::enchantItem(*armour, 2);
        // Still 1 after the enchantment, so the bonus went elsewhere; the armour's own statistic
        // is left out of the draw.
        EXPECT_EQ(armour->getBuff("defense"), 1);
        for (const auto& [statistic, value] : armour->buffs)
            if (statistic != "defense") armourDraws.insert(statistic);
        auto sword = DvLootFactory::newItem(-1, -1, "SHORT_SWORD");
        DvLootFactory::enchantItem(*sword, 3);
        for (const auto& [statistic, value] : sword->buffs)
            weaponDraws.insert(statistic);
    }
    // Checked for equality, so each permitted statistic must also have come up at least once in
    // the 300 rounds.
    EXPECT_EQ(armourDraws, (std::set<std::string>{"attack", "life", "spirit", "speed"}));
    EXPECT_EQ(weaponDraws, (std::set<std::string>{"attack", "defense", "life", "spirit", "speed"}));

    // Spells, potions and tiers past the table are left alone.
    for (const char* id : {"RED_POTION", "FIREBALL", "CAP"}) {
        auto thing = item(id);
        const auto before = thing->buffs;
        // Tier 0 works on boots, so the potion and the spell are refused for their kind. The cap
        // could be enchanted, so there it is tier 9 that is refused.
        DvLootFactory::enchantItem(*thing, std::string(id) == "CAP" ? 9 : 0);
        EXPECT_FALSE(thing->isSuperb || thing->isMagical || thing->isWondrous) << id;
        EXPECT_FALSE(thing->hasGlow) << id;
        EXPECT_EQ(thing->buffs, before) << id;
    }
}

TEST_F(FactoryTest, TheSpellPoolNeverRepeatsUntilItIsRefilled) {
    std::set<std::string> drawn;
    // Stays below the pool's 18 spells, so 16 different IDs must come out. This holds only if the
    // pool is full when the test starts.
    for (int i = 0; i < 16; ++i)
        drawn.insert(DvSpellFactory::newRandomSpell(-1, -1)->id);
    EXPECT_EQ(drawn.size(), 16u);
    DvSpellFactory::newRandomSpell(-1, -1);
    DvSpellFactory::newRandomSpell(-1, -1);
    // The pool stays empty after its last spell is taken and is refilled by the next draw, which
    // takes one of the 18 at once and leaves 17.
    EXPECT_TRUE(DvSpellFactory::remainingSpells.empty());
    DvSpellFactory::newRandomSpell(-1, -1);
    EXPECT_EQ(DvSpellFactory::remainingSpells.size(), 17u);
}

TEST_F(FactoryTest, SpellDamageIsTheRowOfTheHighestLevelReached) {
    struct Case {
        const char* id;
        int level, start, end;
    };
    // Level 12 gives the same 5 to 14 as level 8, the highest row it has reached. A level below
    // the first row, or a spell with no damage, gives 0 to 0 and not an error.
    for (const Case& c : {Case{"FIREBALL", 0, 1, 3}, Case{"FIREBALL", 1, 1, 4}, Case{"FIREBALL", 8, 5, 14},
                          Case{"FIREBALL", 12, 5, 14}, Case{"FIREBALL", -1, 0, 0}, Case{"FREEZE", 3, 0, 0}}) {
        const auto range = DvSpellFactory::getSpellDamageByLevel(c.id, c.level);
        EXPECT_EQ(range.start, c.start) << c.id << " " << c.level;
        EXPECT_EQ(range.end, c.end) << c.id << " " << c.level;
    }
}

} // namespace
