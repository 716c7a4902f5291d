#pragma once

#include "dv/DvMob.h"

#include <memory>
#include <string>

namespace data {
class StatsFileEntry;
}

namespace dv {

// Makes the monsters of "mobs.txt": a floor's by their level, a saved one by
// its sprite name, mirror copies of a creature and the boss. The monster it
// returns is on no level and no screen yet.
class DvMobFactory {
public:
    // The level that names the boss of the ending.
    static constexpr int BOSS_LEVEL = 99;

    // With a source, its weakened mirror copy (the level is not used);
    // otherwise a monster of one of the level's two classes, the level
    // itself replaced by a lower one 5 % of the time (never the boss's).
    // Throws "Mob type "<class>" not found in mobs.txt." for a class
    // without rows.
    static DvMobPtr newMobFromLevel(double x, double y, int level, const DvActorPtr& source = nullptr);
    // The monster of a row, its vitality rolled, its spells given; its
    // health is left for the caller.
    static DvMobPtr newMobFromEntry(double x, double y, const data::StatsFileEntry& row);
    // The monster of the first row with that sprite name; null when none has it.
    static DvMobPtr newMobFromTypename(double x, double y, const std::string& sprite);
    // The first row with that sprite name; null when none has it.
    static std::shared_ptr<data::StatsFileEntry> rowOfTypename(const std::string& sprite);
    // The class a level draws from when the draw is below 0.7, and otherwise.
    static const char* firstClass(int level);
    static const char* secondClass(int level);
};

} // namespace dv
