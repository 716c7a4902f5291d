#pragma once

#include "mirel/Range.h"

#include <optional>
#include <string>

namespace dv {

// A creature's items. Holds nothing yet: equipment adds no buffs and no
// damage, so a creature fights with its own damage range.
class DvBag {
public:
    virtual ~DvBag() = default;
    // The sum of the buff over equipped items (not spells or potions).
    virtual int equippedBuff(const std::string& statName) const {
        (void)statName;
        return 0;
    }
    // The summed damage ranges of equipped weapons; none without a weapon.
    virtual std::optional<mirel::Range> equippedDamage() const { return std::nullopt; }
};

} // namespace dv
