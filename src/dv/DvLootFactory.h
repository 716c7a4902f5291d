#pragma once

#include "dv/DvItem.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace data {
class StatsFileEntry;
}

namespace dv {

// Equipment from "items.txt" and potions from "potions.txt".
class DvLootFactory {
public:
    // The item or potion of that ID; null when neither table has it.
    static DvItemPtr newItem(double x, double y, const std::string& id);
    // Equipment whose level range holds level + 1, chosen by weight. Throws
    // "Failed to generate random item!" when there is none.
    static DvItemPtr newRandomItem(double x, double y, int level);
    // A potion chosen by weight. Throws "Failed to generate random potion!"
    // for an empty table.
    static DvItemPtr newRandomPotion(double x, double y);
    // Sets the flags, glow and bonus of an enchantment tier; spells and
    // potions are left alone.
    static void enchantItem(DvItem& item, int tier);

    static void completeItem(DvItem& item, const data::StatsFileEntry& row);
    static void completePotion(DvItem& item, const data::StatsFileEntry& row);

    // What newItem, or else the spell factory's newSpell, gives the item of
    // that ID from the tables: its slot type and its buffs. None when no
    // table has the ID.
    struct TableItem {
        const DvEquipSlot* slot = nullptr;
        std::map<std::string, int> buffs;
    };
    static std::optional<TableItem> tableItem(const std::string& id);
};

} // namespace dv
