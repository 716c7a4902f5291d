#include "data/Configuration.h"

#include <cmath>
#include <limits>

namespace data {

int Configuration::app_width = 0;
int Configuration::app_height = 0;
int Configuration::tileSize = 0;
double Configuration::zoom = std::numeric_limits<double>::quiet_NaN();
int Configuration::playerLives = 1;
int Configuration::spellsPerLevel = 2;
bool Configuration::fullscreen = false;
const std::string Configuration::version = "1.3";
// No web site is operated for this game.
std::string Configuration::updateSiteAddress;
// No analytics service is operated for this game.
const std::string Configuration::analyticsServiceAddress;
const std::string Configuration::analyticsGuid;

const Configuration::Bindings Configuration::bindings{
    {{"W", "A", "S", "D"}, {"K", "H", "J", "L"}, {"UP", "LEFT", "DOWN", "RIGHT"}},
    {"PERIOD", "NONUMLOCK_5", "ENTER", "SPACE"},
    {"SIX", "SEVEN", "EIGHT", "NINE", "ZERO"},
    {"ONE", "TWO", "THREE", "FOUR", "FIVE"},
    {"TAB", "PLUS"},
};

int Configuration::zoomedTileSize() {
    double size = tileSize * zoom;
    // Casting a NaN to int is undefined; before start-up there is no size.
    if (!std::isfinite(size)) return 0;
    return static_cast<int>(size);
}

int Configuration::getLevelWidth(int) {
    return 32;
}

int Configuration::getLevelHeight(int) {
    return 32;
}

void Configuration::reset() {
    app_width = 0;
    app_height = 0;
    tileSize = 0;
    zoom = std::numeric_limits<double>::quiet_NaN();
    playerLives = 1;
    spellsPerLevel = 2;
    fullscreen = false;
    updateSiteAddress.clear();
}

} // namespace data
