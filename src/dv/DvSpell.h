#pragma once

#include "dv/DvItem.h"

namespace dv {

// A spell: an item of the spell sheet, charged by a statistic ("spirit"
// until the spell factory sets the table's).
class DvSpell : public DvItem {
public:
    DvSpell(double px, double py, std::string spellId, const std::string& sprite);
};

} // namespace dv
