#pragma once

#include <array>
#include <string>
#include <vector>

namespace data {

// Settings built into the program. Start-up fills app_width, app_height,
// tileSize and zoom once; nothing changes them afterwards.
class Configuration {
public:
    // Engine key names. Readers rely on the order of every list.
    struct Bindings {
        // Each set: up, left, down, right. A later key overrides an earlier
        // one on the same axis, a later set an earlier set.
        std::vector<std::array<std::string, 4>> compasses;
        std::vector<std::string> waitkeys;
        // Position i is belt cell i.
        std::vector<std::string> potions;
        std::vector<std::string> spells;
        std::vector<std::string> nexttarget;
    };

    // Pixels.
    static int app_width;
    static int app_height;
    // Source pixels of a map tile and of a sprite frame.
    static int tileSize;
    static double zoom;
    static int playerLives;
    static int spellsPerLevel;
    static const Bindings bindings;
    static bool fullscreen;
    static const std::string version;

    // The game's web site, http:// or https://, under which the update check
    // reads "dv_update/dv.txt"; empty: no request is made.
    static std::string updateSiteAddress;

    // The analytics service: an https:// address (empty: nothing is sent),
    // the game's id there and its key of 16 lower-case hexadecimal digits.
    static const std::string analyticsServiceAddress;
    static constexpr int analyticsGameId = 0;
    static const std::string analyticsGuid;

    // Held but read by nothing; the level keeps its own numbers.
    static constexpr bool debug = false;
    static constexpr bool standAlone = true;
    static constexpr bool iOS = false;
    static constexpr bool android = false;
    static constexpr bool mobile = true;
    static constexpr bool desktopPretendingToBeMobile = false;
    static constexpr bool startFullscreen = false;
    static constexpr bool noCache = false;
    static constexpr int debugStartingLevel = 0;
    static constexpr const char* debugStartingClass = "WIZARD";
    static constexpr bool debugMoveThroughWalls = false;
    static constexpr bool startWithMusic = true;
    static constexpr bool startWithSound = true;
    static constexpr int chestsPerLevel = 10;
    static constexpr int mobsPerLevel = 18;
    static constexpr int lastLevel = 7;
    static constexpr double dropPotionChance = 0.3;
    static constexpr double betterItemChance = 0.15;
    static constexpr double EnchantItemChance = 0.1;
    static constexpr double BetterEnchantItemChance = 0.05;
    static constexpr double weakEnemyChance = 0.05;
    static constexpr double strongerEnemyChance = 0.7;

    // tileSize x zoom, cut to an integer; 0 while zoom is not yet a number.
    static int zoomedTileSize();
    // Every floor is 32 x 32 tiles.
    static int getLevelWidth(int floor = 0);
    static int getLevelHeight(int floor = 0);

    // Back to the values before start-up (test fixtures).
    static void reset();
};

} // namespace data
