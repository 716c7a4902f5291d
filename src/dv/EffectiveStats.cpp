#include "dv/EffectiveStats.h"

#include "dv/DvActor.h"

#include <algorithm>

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
    if (statName == ATTACK) return attack;
    if (statName == DEFENSE) return defense;
    if (statName == SPEED) return speed;
    if (statName == SPIRIT) return spirit;
    if (statName == LIFE) return life;
    return 0;
}

bool EffectiveStats::isStatName(const std::string& name) {
    return name == ATTACK || name == DEFENSE || name == LIFE || name == SPEED || name == SPIRIT;
}

} // namespace dv
