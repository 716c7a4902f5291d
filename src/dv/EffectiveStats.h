#pragma once

#include <string>

namespace dv {

class DvActor;

// A creature's statistics with its own buffs and its equipment's, kept up to
// date by whoever changes one of their terms. The scheduler reads speed and
// the spell-charging statistic from here; melee reads the base values.
class EffectiveStats {
public:
    static constexpr const char* ATTACK = "attack";
    static constexpr const char* DEFENSE = "defense";
    static constexpr const char* LIFE = "life";
    static constexpr const char* SPEED = "speed";
    static constexpr const char* SPIRIT = "spirit";

    // The creature owns its statistics, so it outlives them.
    explicit EffectiveStats(const DvActor& owner) : creature(&owner) {}

    const DvActor* creature;
    int attack = 0;
    int defense = 0;
    int speed = 0;
    int spirit = 0;
    int life = 0;

    void recompute();
    // The value of a statistic by name; 0 for a name that is none.
    int get(const std::string& statName) const;

    static bool isStatName(const std::string& name);
};

} // namespace dv
