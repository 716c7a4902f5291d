/*
 * Builds a spell as an item bound to the spell slot and charged by spirit.
 */
#include "dv/DvSpell.h"
#include "dv/EffectiveStats.h"

namespace dv {

DvSpell::DvSpell(double px, double py, std::string spellId, const std::string& sprite)
    : DvItem(px, py, std::move(spellId), sprite, true) {
    stat = EffectiveStats::SPIRIT;
    equipSlot = &DvEquipSlot::SPELL;
}

} // namespace dv
