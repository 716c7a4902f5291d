/*
 * Builds spells from table rows and keeps a shared pool of IDs, so that random spells do not
 * repeat until the pool runs out. newRandomSpell takes an ID out of the pool and hands it to
 * newSpell, which looks up the row and fills in the item. Asking newSpell for an ID directly
 * leaves the pool as it is.
 */
#include "dv/DvSpellFactory.h"

#include "data/Resources.h"
#include "dv/DvTables.h"
#include "mirel/MrlUtil.h"

#include <stdexcept>

namespace dv {

std::vector<std::string> DvSpellFactory::remainingSpells;

void DvSpellFactory::resetRemainingSpells() {
    remainingSpells.clear();
    for (const auto& row : requireTable("spells.txt")->iterator())
        remainingSpells.push_back(row->getField("ID").asString());
}

std::shared_ptr<DvSpell> DvSpellFactory::newRandomSpell(double x, double y) {
    if (remainingSpells.empty()) resetRemainingSpells();
    // Still empty after the refill means the table has no rows, and there is nothing to draw.
    if (remainingSpells.empty()) throw std::runtime_error("Failed to generate random spell!");
    const auto index =
        static_cast<size_t>(mirel::MrlUtil::randomInt(static_cast<int>(remainingSpells.size())));
    // Copied, not referenced, because the erase below removes the element.
    const std::string id = remainingSpells[index];
    remainingSpells.erase(remainingSpells.begin() + static_cast<std::ptrdiff_t>(index));
    return newSpell(x, y, id);
}

std::shared_ptr<DvSpell> DvSpellFactory::newSpell(double x, double y, const std::string& id) {
    auto row = requireTable("spells.txt")->getEntry("ID", id);
    if (!row) return nullptr;
    auto spell = std::make_shared<DvSpell>(x, y, id, row->getField("Sprite").asString());
    spell->name = data::Resources::getString(id);
    const int target = row->getField("Target").asInt();
    // Target 1 sets the first flag and 2 the second; another number leaves both false.
    spell->targetsOther = target == 1;
    spell->targetsEmptyTile = target == 2;
    spell->duration = row->getField("Duration").asInt();
    spell->stat = row->getField("Stat").asString();
    spell->statPointsRequired = row->getField("StatPoints").asInt();
    for (const auto& [statistic, value] : spellBuffs(*row))
        spell->buffs[statistic] = value;
    const std::string effect = row->getField("Effect").asString();
    // The value is handed on as text even if it reads as a number, which is why a damage
    // multiplier can arrive in a save as "2".
    if (!effect.empty()) spell->addSpecialEffect(effect, row->getField("EffectVal").asString());
    return spell;
}

std::map<std::string, int> DvSpellFactory::spellBuffs(const data::StatsFileEntry& row) {
    std::map<std::string, int> buffs;
    for (const char* column : {"Buff1", "Buff2"}) {
        const std::string buff = row.getField(column).asString();
        // If both columns name the same statistic, the second replaces the first: 2 and then 3
        // give 3, not 5.
        if (!buff.empty()) buffs[buff] = row.getField(std::string(column) + "Val").asInt();
    }
    return buffs;
}

mirel::Range DvSpellFactory::getSpellDamageByLevel(const std::string& id, int level) {
    // With rows for levels 1, 3 and 5, a caster of level 4 gets the row of level 3.
    auto row = rowUpToLevel("spellDamage.txt", id, level);
    if (!row) return {};
    return {row->getField("DamageMin").asInt(), row->getField("DamageMax").asInt()};
}

} // namespace dv
