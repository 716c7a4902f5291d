#include "dv/EffectiveStats.h"

#include "dv/DvActor.h"

#include <algorithm>
#include <string_view>

namespace dv {

void EffectiveStats::recompute() {
    const DvActor& c = *creature;
    // A creature that cannot move on its own (speed 0) stays still whatever
    // hastes it.
    speed = c.speed == 0 ? 0 : std::max(0, c.speed + c.getBuff(SPEED));
    spirit = std::max(1, c.spirit + c.getBuff(SPIRIT));
    attack = std::max(0, c.attack + c.getBuff(ATTACK));
    defense = std::max(0, c.defense + c.getBuff(DEFENSE));
    life = std::max(0, c.maxHp + c.getBuff(LIFE));
}

int EffectiveStats::get(const std::string& statName) const {
    // As views the lengths are compared first: the spells ask per tick.
    const std::string_view name = statName;
    if (name == ATTACK) return attack;
    if (name == DEFENSE) return defense;
    if (name == SPEED) return speed;
    if (name == SPIRIT) return spirit;
    if (name == LIFE) return life;
    return 0;
}

bool EffectiveStats::isStatName(const std::string& name) {
    return name == ATTACK || name == DEFENSE || name == LIFE || name == SPEED || name == SPIRIT;
}

} // namespace dv
