/*
 * Checks how a creature's bag takes in, swaps, sells and counts items. Most tests make a FIGHTER,
 * whose bag starts empty, lay items straight into slots with put(), and then call the bag or slot
 * operation of interest. What they look at afterwards is shared through the fixture: the hero, the
 * notifications and the texts shown over creatures. A table of cases drives the rules for a found
 * item, from joining a stack to being sold or refused; the later tests cover single slots,
 * statistics, payment, iteration and a bag whose creature is gone.
 */
#include "dv/DvSaveError.h"
#include "dv/ItemFixture.h"
#include "dv/MemorySaveIO.h"
#include "dv/ui/bag/DvInventoryCell.h"
#include "dv/ui/bag/DvInventoryProxy.h"

#include <gmock/gmock.h>

#include <functional>

using dv::BagGrantResult;
using dv::DvEquipSlot;
using dv::DvItem;

namespace {

// Slots of the hero's bag by what they are.
constexpr size_t POTION0 = 0, SPELL0 = 5, ARMOR = 12, WEAPON = 14, PACK0 = 16;

class DvBagTest : public ItemTest {
public:
    // Swaps the item in directly instead of calling grant(), so a test can set up a bag the
    // granting rules would not leave behind, such as a DAGGER in hand with a better SHORT_SWORD in
    // the backpack. The change runs before the swap, so the slot already sees the altered item. An
    // index past the last slot throws.
    std::shared_ptr<DvItem> put(size_t slot, const std::string& id,
                                std::function<void(DvItem&)> change = {}) {
        auto made = item(id);
        if (change) change(*made);
        player->bag->slots.at(slot)->swapItem(made);
        return made;
    }
    // Takes up the nine slots 16 to 24, so that nothing which has to go to the backpack finds
    // room.
    void fillBackpack() {
        for (size_t i = PACK0; i < PACK0 + 9; ++i)
            put(i, "CAP");
    }
    // Puts one space before the name and none after it, so the second text has to bring its own
    // separator.
    std::string around(const char* first, const std::string& name, const char* second) {
        return str(first) + " " + name + str(second);
    }
};

TEST_F(DvBagTest, GrantRules) {
    // A SHORT_SWORD does 1 to 3 damage, so a LONG_SWORD with this range compares equal to it while
    // keeping its own name.
    auto swordLike = [](DvItem& it) { it.damage = mirel::Range(1, 3); };
    auto uniqueSprite = [n = 0](DvItem& it) mutable {
        it.spriteIndex = "belt_potion_" + std::to_string(n++);
    };
    // One row of the table: the bag before the find, the item found, and what must be true
    // afterwards.
    struct Case {
        const char* name;
        std::function<void(DvBagTest&)> setUp;
        const char* found;
        const BagGrantResult* result;
        // Where the found item ends up; -1 for nowhere.
        int slot;
        // A function, because the text is looked up through the fixture only when the case runs.
        // An empty string means that no notification may appear.
        std::function<std::string(DvBagTest&)> notification;
        // Compared with the hero's whole gold, which works because a new hero has none.
        int goldGained;
    };
    const auto none = [](DvBagTest&) { return std::string(); };
    const std::vector<Case> cases = {
        {"a potion joins its stack in the backpack although the belt is empty",
         [](DvBagTest& t) { t.put(PACK0 + 2, "RED_POTION"); }, "RED_POTION", &BagGrantResult::SUCCEEDED, -1,
         none, 0},
        {"a spell never stacks: the next belt slot", [](DvBagTest& t) { t.put(SPELL0, "FIREBALL"); },
         "FIREBALL", &BagGrantResult::SUCCEEDED, SPELL0 + 1, none, 0},
        {"a spell with the belt full goes to the backpack",
         [](DvBagTest& t) {
             // Slots 5 to 9, the whole spell part of the belt.
             for (size_t i = SPELL0; i < SPELL0 + 5; ++i)
                 t.put(i, "FIREBALL");
         },
         "FIREBALL", &BagGrantResult::SUCCEEDED, PACK0,
         [](DvBagTest& t) {
             return t.around("NOTIFY_GET_STASHSPELL1", "Fireball", "NOTIFY_GET_STASHSPELL2");
         },
         0},
        {"equipment for an empty slot is equipped", [](DvBagTest&) {}, "DAGGER", &BagGrantResult::SUCCEEDED,
         WEAPON, [](DvBagTest& t) { return t.str("NOTIFY_GET_FIRST"); }, 0},
        {"equal to one in the backpack, same name: sold although the equipped one is worse",
         [](DvBagTest& t) {
             // On its own the equipped DAGGER would be replaced and sold, as a later case shows.
             // The equal sword in the backpack must therefore be noticed before the comparison
             // with the equipped item.
             t.put(WEAPON, "DAGGER");
             t.put(PACK0, "SHORT_SWORD");
         },
         "SHORT_SWORD", &BagGrantResult::SOLD, -1, [](DvBagTest& t) { return t.str("NOTIFY_GET_DUPLICATE"); },
         1},
        {"equal to one held under another name",
         [swordLike](DvBagTest& t) { t.put(PACK0 + 4, "LONG_SWORD", swordLike); }, "SHORT_SWORD",
         &BagGrantResult::SOLD, -1,
         [](DvBagTest& t) { return t.around("NOTIFY_GET_EQUAL1", "Long Sword", "NOTIFY_GET_EQUAL2"); }, 1},
        {"made redundant by the equipped one", [](DvBagTest& t) { t.put(WEAPON, "LONG_SWORD"); },
         "SHORT_SWORD", &BagGrantResult::SOLD, -1,
         [](DvBagTest& t) { return t.around("NOTIFY_GET_SELLNEW1", "Long Sword", "NOTIFY_GET_SELLNEW2"); },
         1},
        {"made redundant only by one in the backpack", [](DvBagTest& t) { t.put(PACK0 + 1, "LONG_SWORD"); },
         "SHORT_SWORD", &BagGrantResult::SOLD, -1, [](DvBagTest& t) { return t.str("NOTIFY_GET_REDUNDANT"); },
         1},
        {"better and making the equipped one redundant: the old one is sold",
         [](DvBagTest& t) { t.put(WEAPON, "DAGGER"); }, "SHORT_SWORD", &BagGrantResult::SUCCEEDED, WEAPON,
         [](DvBagTest& t) { return t.around("NOTIFY_GET_SELLOLD1", "Dagger", "NOTIFY_GET_SELLOLD2"); }, 1},
        {"better without making it redundant: the old one goes to the backpack",
         [](DvBagTest& t) { t.put(WEAPON, "LONG_SWORD"); }, "MACE", &BagGrantResult::SUCCEEDED, WEAPON,
         [](DvBagTest& t) { return t.around("NOTIFY_GET_STASHOLD1", "Long Sword", "NOTIFY_GET_STASHOLD2"); },
         0},
        {"better without making it redundant, backpack full",
         [](DvBagTest& t) {
             // The MACE would win the slot, but the LONG_SWORD it pushes out has nowhere to go.
             // The grant has to find this out before it moves anything, since a refused grant must
             // leave the slots as they were.
             t.put(WEAPON, "LONG_SWORD");
             t.fillBackpack();
         },
         "MACE", &BagGrantResult::NO_SPACE, -1, none, 0},
        {"not better: stashed new", [](DvBagTest& t) { t.put(WEAPON, "MACE"); }, "LONG_SWORD",
         &BagGrantResult::SUCCEEDED, PACK0,
         [](DvBagTest& t) { return t.around("NOTIFY_GET_STASHNEW1", "Long Sword", "NOTIFY_GET_STASHNEW2"); },
         0},
        {"a potion with a full belt and no stack of its kind",
         [uniqueSprite](DvBagTest& t) {
             // Slots 0 to 4 hold another kind of potion, so the RED_POTION finds neither a stack
             // nor a free belt slot and goes to slot 16.
             for (size_t i = POTION0; i < POTION0 + 5; ++i)
                 t.put(i, "PURPLE_POTION", uniqueSprite);
         },
         "RED_POTION", &BagGrantResult::SUCCEEDED, PACK0,
         [](DvBagTest& t) {
             return t.around("NOTIFY_GET_STASHNEW1", "Healing Potion", "NOTIFY_GET_STASHNEW2");
         },
         0},
        {"a potion with the belt and the backpack full",
         [uniqueSprite](DvBagTest& t) {
             for (size_t i = POTION0; i < POTION0 + 5; ++i)
                 t.put(i, "PURPLE_POTION", uniqueSprite);
             // With slots 0 to 4 and 16 to 24 taken, the free equipment slots in between are no
             // help to a potion.
             t.fillBackpack();
         },
         "RED_POTION", &BagGrantResult::NO_SPACE, -1, none, 0},
    };
    // Each case gets a hero of its own, so neither gold nor items carry over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makePlayer("FIGHTER");
        c.setUp(*this);
        // Cleared after the setup, so that only what grant() itself announces is compared.
        notifications.clear();
        const auto before = slotIds();
        auto found = item(c.found);
        const BagGrantResult& result = player->bag->grant(found);
        EXPECT_EQ(result.enumName(), c.result->enumName());
        EXPECT_EQ(player->gold(), c.goldGained);
        if (c.slot >= 0) {
            // Compares the object and not its ID: the very item that was found must lie in the
            // slot.
            EXPECT_EQ(player->bag->slots[static_cast<size_t>(c.slot)]->item, found);
        }
        if (result == BagGrantResult::SOLD || result == BagGrantResult::NO_SPACE) {
            // An item that was sold or refused must not believe that it still lies in a slot.
            EXPECT_TRUE(found->itemSlot.expired());
        }
        if (result == BagGrantResult::NO_SPACE) {
            EXPECT_EQ(slotIds(), before);
        }
        // A case expects either silence or exactly one notification with this text; a second one
        // would fail the match.
        const std::string expected = c.notification(*this);
        if (expected.empty())
            EXPECT_TRUE(notifications.empty());
        else
            EXPECT_THAT(notifications, testing::ElementsAre(testing::Field(&Notification::text, expected)));
        // The old hero has to leave the game before the next makePlayer(), and the texts shown
        // over it go too.
        player->destroy();
        player.reset();
        texts.clear();
    }
}

// The table tells where the found item goes. This follows the other two objects: the weapon that
// was pushed out, and the potion that was merged into a stack.
TEST_F(DvBagTest, AStashedOldItemAndAPotionStackLandWhereTheRulesSay) {
    makePlayer("FIGHTER");
    auto longSword = put(WEAPON, "LONG_SWORD");
    ASSERT_EQ(player->bag->grant(item("MACE")), BagGrantResult::SUCCEEDED);
    EXPECT_EQ(player->bag->slots[PACK0]->item, longSword);

    auto stack = put(PACK0 + 3, "RED_POTION");
    auto more = item("RED_POTION");
    // Four potions join the one already there, giving 5. The backpack stack is preferred to the
    // empty belt, and the merged object ends up in no slot.
    more->stackSize = 4;
    ASSERT_EQ(player->bag->grant(more), BagGrantResult::SUCCEEDED);
    EXPECT_EQ(stack->stackSize, 5) << "no upper limit";
    EXPECT_FALSE(player->bag->slots[POTION0]->item);
    EXPECT_TRUE(more->itemSlot.expired());
}

TEST_F(DvBagTest, EquippingShowsTheDamageAndEachBuffChange) {
    makePlayer("FIGHTER");
    ASSERT_EQ(player->bag->grant(item("STAFF")), BagGrantResult::SUCCEEDED);
    EXPECT_THAT(textsOn(*player),
                testing::ElementsAre(str("STAFF"), "1 - 3 " + str("damage"), "+1 " + str("spirit")));
    // Without this the texts of the STAFF would still be in the list. The armour is then put in by
    // a plain swap, which shows no text, so what is left to see comes from granting the CLOAK.
    texts.clear();
    put(ARMOR, "LEATHER_ARMOR");
    ASSERT_EQ(player->bag->grant(item("CLOAK")), BagGrantResult::SUCCEEDED);
    EXPECT_THAT(textsOn(*player), testing::ElementsAre(str("CLOAK"), "+1 " + str("defense"),
                                                       "+2 " + str("speed"), "+1 " + str("POPUP_COIN")))
        << "the old armour is sold for its one coin";
}

TEST_F(DvBagTest, SlotsTakeOnlyTheirTypeAndTheBackpackTakesAny) {
    makePlayer("FIGHTER");
    auto& slots = player->bag->slots;
    auto potion = item("RED_POTION");
    EXPECT_FALSE(slots[WEAPON]->couldTakeItem(potion.get()));
    // swapItem() returns the item it placed, so null here means that the slot refused the potion.
    EXPECT_EQ(slots[WEAPON]->swapItem(potion), nullptr);
    EXPECT_TRUE(potion->itemSlot.expired());
    // Null stands for emptying the slot, which a slot of any type has to allow.
    EXPECT_TRUE(slots[WEAPON]->couldTakeItem(nullptr));
    EXPECT_TRUE(slots[PACK0]->couldTakeItem(potion.get()));

    // A move is two swaps: the item leaves its old slot.
    auto dagger = put(PACK0, "DAGGER");
    slots[WEAPON]->swapItem(dagger);
    EXPECT_FALSE(slots[PACK0]->item);
    EXPECT_EQ(dagger->itemSlot.lock(), slots[WEAPON]);

    // A trash cell never gets a slot: addSlot() returns null for it.
    auto trash = std::make_shared<dv::DvInventoryCell>();
    trash->isTrashCell = true;
    EXPECT_FALSE(player->bag->addSlot(trash, nullptr));
    auto cell = std::make_shared<dv::DvInventoryCell>();
    auto bound = player->bag->addSlot(cell, nullptr);
    EXPECT_EQ(cell->slot.lock(), bound);
    // A cell belongs to one slot for good. Binding it a second time throws, so two slots can never
    // share a cell.
    EXPECT_THROW(player->bag->addSlot(cell, nullptr), std::runtime_error);

    // A slot with a cell gives its item an icon shown in the cell.
    bound->swapItem(potion);
    ASSERT_TRUE(potion->inventoryProxy);
    EXPECT_EQ(cell->getProxy(), potion->inventoryProxy);
    // Emptying the slot has to clear the cell as well, or the icon of an item that is gone would
    // stay on view.
    bound->swapItem(nullptr);
    EXPECT_FALSE(cell->getProxy());
}

// Only worn equipment feeds equippedDamage() and equippedBuff(), and a swap recomputes the
// statistics of the creature that owns the bag. Without a weapon in hand the damage has no value
// at all, which is not the same as a range of zero.
TEST_F(DvBagTest, EquippedItemsCountForTheOwnerOnly) {
    makePlayer("FIGHTER");
    auto& bag = *player->bag;
    EXPECT_FALSE(bag.equippedDamage());
    put(PACK0, "LONG_SWORD");
    EXPECT_FALSE(bag.equippedDamage()) << "a weapon in the backpack adds nothing";
    put(WEAPON, "SHORT_SWORD");
    ASSERT_TRUE(bag.equippedDamage());
    EXPECT_EQ(bag.equippedDamage()->start, 1);
    EXPECT_EQ(bag.equippedDamage()->end, 3);

    put(SPELL0, "BLESS_WEAPON");
    put(POTION0, "GREEN_POTION");
    put(PACK0 + 1, "GLOVE");
    EXPECT_EQ(bag.equippedBuff("attack"), 0) << "spells, potions and the backpack add nothing";

    const int attack = player->stats.attack;
    auto glove = player->bag->slots[PACK0 + 1]->item;
    // The glove moves from the backpack to the slot for gloves. Its buff goes from 0 to 1 without
    // any further call, and emptying the slot takes it back.
    player->bag->slots[11]->swapItem(glove);
    EXPECT_EQ(bag.equippedBuff("attack"), 1);
    EXPECT_EQ(player->stats.attack, attack + 1) << "equipping updates the owner's statistics at once";
    player->bag->slots[11]->swapItem(nullptr);
    EXPECT_EQ(player->stats.attack, attack);

    // A monster's bag recomputes the monster, not the hero.
    auto monster = mob(8, 8);
    auto gauntlet = item("GAUNTLET");
    // The slot has no cell, only a type. The GAUNTLET adds 2 to the monster's defense and leaves
    // the hero's attack alone.
    monster->bag->addSlot(nullptr, &DvEquipSlot::GLOVES)->swapItem(gauntlet);
    EXPECT_EQ(monster->stats.defense, monster->defense + 2);
    EXPECT_EQ(player->stats.attack, attack);
}

TEST_F(DvBagTest, ABagThatOutlivesItsCreatureReachesNoOne) {
    std::shared_ptr<dv::DvBag> bag;
    {
        // The monster is never put on a level, so this pointer is its only owner and the end of
        // the block destroys it while the bag lives on.
        auto monster = std::make_shared<dv::DvMob>(0, 0);
        bag = monster->bag;
        bag->addSlot(nullptr, &DvEquipSlot::WEAPON);
    }
    EXPECT_EQ(bag->owner, nullptr);
    auto sword = item("SHORT_SWORD");
    // With no owner there are no statistics to recompute. Both swaps must still work and must not
    // follow the cleared owner.
    EXPECT_EQ(bag->slots[0]->swapItem(sword), sword);
    bag->slots[0]->swapItem(nullptr);
}

TEST_F(DvBagTest, SellingPaysTheHeroAndANothingWorthItemPaysNothing) {
    makePlayer("FIGHTER");
    player->bag->giveMoney(*item("RED_POTION"));
    EXPECT_EQ(player->gold(), 0);
    EXPECT_TRUE(texts.empty());
    // Money from a monster's bag goes to the hero too. A MACE is worth 3, so the plural text is
    // used, unlike the single coin for the leather armour. The potion before it is worth 0 and
    // shows nothing.
    auto monster = mob(8, 8);
    monster->bag->giveMoney(*item("MACE"));
    EXPECT_EQ(player->gold(), 3);
    EXPECT_THAT(textsOn(*player), testing::ElementsAre("+3 " + str("POPUP_COINS")));
}

TEST_F(DvBagTest, IteratorsWalkOneTypeAndSkipTheBackpackUnlessAsked) {
    makePlayer("FIGHTER");
    put(SPELL0 + 2, "FIREBALL");
    put(PACK0 + 5, "HASTE");
    put(PACK0 + 6, "DAGGER");
    std::vector<std::string> equipped, all;
    auto spells = player->bag->spells();
    // Both ways of walking are tried: asking hasNext() first, and calling next() until it returns
    // null. A finished iterator keeps returning null.
    while (spells.hasNext())
        equipped.push_back(spells.next()->id);
    auto every = player->bag->spells(false);
    while (auto spell = every.next())
        all.push_back(spell->id);
    EXPECT_EQ(equipped, std::vector<std::string>{"FIREBALL"});
    EXPECT_EQ(all, (std::vector<std::string>{"FIREBALL", "HASTE"}));
    EXPECT_FALSE(spells.next());
    // A null type lets every item through, so the count is the two spells and the dagger.
    auto any = player->bag->items(nullptr, false);
    int count = 0;
    while (any.next())
        ++count;
    EXPECT_EQ(count, 3);
}

} // namespace
