#pragma once

#include <string>

namespace analytics {

// The hero's fights on the current floor, and the class chosen.
class AnalyticsPlayer {
public:
    // Blows of the hero that wounded without killing (melee or spell).
    static int attacksSuccessful;
    // Melee attacks of the hero that missed or dealt no damage.
    static int attacksMissed;
    // Melee attacks of other creatures that missed or dealt no damage.
    static int attacksDodged;
    // Blows of other creatures that wounded without killing.
    static int beenHit;
    static int enemiesKilled;
    static std::string classSelectedID;
    static std::string classSelectedStr;

    static void startLevel();
    static void kills();
    static void hits();
    static void misses();
    static void dodges();
    static void isHit();
    // The five counters as ranged metrics of the current floor, named by the
    // class's initial, a space and the counter's name.
    static void finishLevel();
    static void ClassSelected(const std::string& classId);

    // Counters zeroed, class forgotten (test fixtures).
    static void reset();
};

} // namespace analytics
