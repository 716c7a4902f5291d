#include "dv/DvSpell.h"

namespace dv {

DvSpell::DvSpell(double x, double y, std::string spellId, const std::string& sprite)
    : DvItem(x, y, std::move(spellId), sprite, true) {
    stat = "spirit";
    equipSlot = &DvEquipSlot::SPELL;
}

} // namespace dv
