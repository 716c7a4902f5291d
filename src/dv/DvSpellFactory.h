#pragma once

#include "dv/DvSpell.h"
#include "mirel/Range.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace data {
class StatsFileEntry;
}

namespace dv {

// Spells from "spells.txt", and their damage by caster level from
// "spellDamage.txt".
class DvSpellFactory {
public:
    // IDs of the spells not yet placed on a floor of the running game.
    static std::vector<std::string> remainingSpells;

    // Fills the pool with every spell of the table.
    static void resetRemainingSpells();
    // A spell drawn from the pool and taken out of it; an empty pool is
    // refilled first.
    static std::shared_ptr<DvSpell> newRandomSpell(double x, double y);
    // The spell of that ID; null when the table lacks it.
    static std::shared_ptr<DvSpell> newSpell(double x, double y, const std::string& id);
    // The buffs a spell of the table's row gives.
    static std::map<std::string, int> spellBuffs(const data::StatsFileEntry& row);
    // The range of the row of that spell with the greatest level not above
    // the caster's; (0, 0) when there is none.
    static mirel::Range getSpellDamageByLevel(const std::string& id, int level);
};

} // namespace dv
