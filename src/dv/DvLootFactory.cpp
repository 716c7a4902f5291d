/*
 * Turns rows of the item and potion tables into finished items, either by ID or by a weighted
 * random draw, and adds enchantments to equipment. Both ways create a bare item from the row's ID
 * and sprite, then hand it to the completing method of its table, which fills in the rest. The
 * table lookup that builds no item reads slots and buffs through the same helpers as the
 * completing methods, so the two agree. Enchanting is a separate step on an item that already has
 * its slot and buffs.
 */
#include "dv/DvLootFactory.h"

#include "data/Resources.h"
#include "dv/DvSpellFactory.h"
#include "dv/DvTables.h"
#include "dv/DvWeightedChoice.h"
#include "dv/EffectiveStats.h"
#include "mirel/MrlUtil.h"

#include <stdexcept>
#include <vector>

namespace dv {

namespace {

DvItemPtr make(double x, double y, const data::StatsFileEntry& row) {
    return std::make_shared<DvItem>(x, y, row.getField("ID").asString(), row.getField("Sprite").asString());
}

// An empty name column means the row has no such buff, and its value is not read. Values are
// assigned, not summed: when both item columns name the same statistic, with 2 and then 3, the
// result is 3.
void addBuff(std::map<std::string, int>& buffs, const data::StatsFileEntry& row, const char* nameColumn,
             const char* valueColumn) {
    const std::string buff = row.getField(nameColumn).asString();
    if (!buff.empty()) buffs[buff] = row.getField(valueColumn).asInt();
}

const DvEquipSlot& slotOfItemRow(const data::StatsFileEntry& row) {
    return DvEquipSlot::byName(row.getField("Slot").asString());
}

std::map<std::string, int> itemBuffs(const data::StatsFileEntry& row) {
    std::map<std::string, int> buffs;
    addBuff(buffs, row, "Buff1", "Buff1Val");
    addBuff(buffs, row, "Buff2", "Buff2Val");
    return buffs;
}

std::map<std::string, int> potionBuffs(const data::StatsFileEntry& row) {
    std::map<std::string, int> buffs;
    addBuff(buffs, row, "Buff", "BuffVal");
    return buffs;
}

// The slot type's own statistic, and the statistics a random bonus draws from.
struct EnchantRule {
    const char* own;
    std::vector<std::string> others;
};

// The tables are built on the first call and kept, so the returned reference stays valid. A slot
// that matches none of the five named ones gets the weapon rule, whose null own statistic tells
// enchantItem to raise the damage instead.
const EnchantRule& ruleOf(const DvEquipSlot& slot) {
    using S = EffectiveStats;
    static const EnchantRule shoes{S::SPEED, {S::DEFENSE, S::ATTACK, S::LIFE, S::SPIRIT}};
    static const EnchantRule armor{S::DEFENSE, {S::ATTACK, S::LIFE, S::SPIRIT, S::SPEED}};
    static const EnchantRule jewelry{S::SPIRIT, {S::DEFENSE, S::ATTACK, S::LIFE, S::SPEED}};
    static const EnchantRule hat{S::LIFE, {S::DEFENSE, S::ATTACK, S::SPIRIT, S::SPEED}};
    static const EnchantRule gloves{S::ATTACK, {S::DEFENSE, S::LIFE, S::SPIRIT, S::SPEED}};
    static const EnchantRule weapon{nullptr, {S::DEFENSE, S::ATTACK, S::LIFE, S::SPIRIT, S::SPEED}};
    if (slot == DvEquipSlot::SHOES) return shoes;
    if (slot == DvEquipSlot::ARMOR) return armor;
    if (slot == DvEquipSlot::JEWELRY) return jewelry;
    if (slot == DvEquipSlot::HAT) return hat;
    if (slot == DvEquipSlot::GLOVES) return gloves;
    return weapon;
}

} // namespace

// Expects the ID to be set already, since the display name is looked up by it. A buff in the row
// replaces the item's value for that statistic; others the item may have stay.
void DvLootFactory::completeItem(DvItem& item, const data::StatsFileEntry& row) {
    item.name = data::Resources::getString(item.id);
    item.equipSlot = &slotOfItemRow(row);
    item.damage = mirel::Range(row.getField("DamageMin").asInt(), row.getField("DamageMax").asInt());
    for (const auto& [statistic, value] : itemBuffs(row))
        item.buffs[statistic] = value;
}

void DvLootFactory::completePotion(DvItem& item, const data::StatsFileEntry& row) {
    item.name = data::Resources::getString(item.id);
    item.equipSlot = &DvEquipSlot::POTION;
    item.duration = row.getField("Duration").asInt();
    item.consumable = true;
    item.stackSizeMax = -1;
    for (const auto& [statistic, value] : potionBuffs(row))
        item.buffs[statistic] = value;
    const std::string effect = row.getField("Effect").asString();
    if (!effect.empty()) item.addSpecialEffect(effect, row.getField("EffectVal").asString());
}

// The item table is asked first, so an ID present in both tables gives equipment, never the
// potion. tableItem keeps the same order and turns to the spells last.
DvItemPtr DvLootFactory::newItem(double x, double y, const std::string& id) {
    if (auto row = requireTable("items.txt")->getEntry("ID", id)) {
        auto item = make(x, y, *row);
        completeItem(*item, *row);
        return item;
    }
    if (auto row = requireTable("potions.txt")->getEntry("ID", id)) {
        auto item = make(x, y, *row);
        completePotion(*item, *row);
        return item;
    }
    return nullptr;
}

std::optional<DvLootFactory::TableItem> DvLootFactory::tableItem(const std::string& id) {
    if (auto row = requireTable("items.txt")->getEntry("ID", id))
        return TableItem{&slotOfItemRow(*row), itemBuffs(*row)};
    if (auto row = requireTable("potions.txt")->getEntry("ID", id))
        return TableItem{&DvEquipSlot::POTION, potionBuffs(*row)};
    if (auto row = requireTable("spells.txt")->getEntry("ID", id))
        return TableItem{&DvEquipSlot::SPELL, DvSpellFactory::spellBuffs(*row)};
    return std::nullopt;
}

DvItemPtr DvLootFactory::newRandomItem(double x, double y, int level) {
    const auto& rows = requireTable("items.txt")->iterator();
    std::vector<std::shared_ptr<data::StatsFileEntry>> candidates;
    // The table's level ranges are compared with level + 1 and include both ends: level 3 looks
    // for 4, so a row for 2 to 4 qualifies and one for 5 to 6 does not.
    for (const auto& row : rows)
        if (row->getField("LevelMin").asInt() <= level + 1 && level + 1 <= row->getField("LevelMax").asInt())
            candidates.push_back(row);
    auto chosen = weightedChoice(candidates.begin(), candidates.end(),
                                 [](const auto& row) { return row->getField("Weight").asInt(); });
    if (chosen == candidates.end()) throw std::runtime_error("Failed to generate random item!");
    auto item = make(x, y, **chosen);
    completeItem(*item, **chosen);
    return item;
}

DvItemPtr DvLootFactory::newRandomPotion(double x, double y) {
    const auto& rows = requireTable("potions.txt")->iterator();
    auto chosen = weightedChoice(rows.begin(), rows.end(),
                                 [](const auto& row) { return row->getField("Weight").asInt(); });
    if (chosen == rows.end()) throw std::runtime_error("Failed to generate random potion!");
    auto item = make(x, y, **chosen);
    completePotion(*item, **chosen);
    return item;
}

// Tiers 0 to 8 set flags, and the flags then decide the bonuses; another tier leaves the item
// untouched. Flags are only switched on here and bonuses add to the present buffs, so a second
// call on the same item enchants it further.
void DvLootFactory::enchantItem(DvItem& item, int tier) {
    if (!item.isEquipment()) return;
    switch (tier) {
    case 0:
    case 1:
        item.isSuperb = true;
        break;
    case 2:
    case 3:
        item.isMagical = true;
        break;
    case 4:
    case 5:
        item.isSuperb = item.isMagical = true;
        break;
    case 6:
    case 7:
    case 8:
        item.isSuperb = item.isWondrous = true;
        break;
    default:
        return;
    }
    item.setGlow(true);
    // The colour is dereferenced without a test, which relies on each case that gets here having
    // set at least one flag.
    item.customGlow(*DvItem::glowColourOf(item.isSuperb, item.isMagical, item.isWondrous));

    const EnchantRule& rule = ruleOf(*item.equipSlot);
    if (item.isSuperb) {
        // Superb raises the slot's own statistic by 1, so a hat with 2 life gets 3. A weapon has
        // none and moves both ends of its damage: 3 to 5 becomes 4 to 6.
        if (rule.own) {
            item.buffs[rule.own] = item.getBuff(rule.own) + 1;
        } else {
            item.damage.start += 1;
            item.damage.end += 1;
        }
    }
    if (item.isMagical || item.isWondrous) {
        const std::string statistic = *mirel::MrlUtil::getRandomElement(rule.others);
        // A magical item gains 1 and a wondrous one 2, on top of any buff the table gave. The
        // drawn statistic is never the slot's own, so a plain hat of tier 7 ends with 1 life and 2
        // of something else.
        item.buffs[statistic] = item.getBuff(statistic) + (item.isMagical ? 1 : 2);
    }
}

} // namespace dv
