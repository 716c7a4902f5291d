/*
 * Holds shared pointers to the running game's objects; the header's typed getters cast them
 * statically, so a caller must ask for a type the stored object really has.
 */
#include "data/Registery.h"

#include "palvane/CPalvane.h"

namespace data {

std::shared_ptr<GameWorld> Registery::world;
std::shared_ptr<GamePlayer> Registery::player;
std::shared_ptr<palvane::CPalvane> Registery::palv;

const std::string Registery::PALV_MAXLEVEL = "Deepest dungeon level";
const std::string Registery::PALV_MAXGOLD = "Most gold";
const std::string Registery::PALV_STARTFIGHTER = "Start Fighter";
const std::string Registery::PALV_STARTTHIEF = "Start Thief";
const std::string Registery::PALV_STARTWIZARD = "Start Wizard";
const std::string Registery::PALV_FULLHEALAT1 = "Full heal at 1hp";

std::shared_ptr<GameLevel> Registery::currentLevel() {
    return world ? world->getCurrentLevel() : nullptr;
}

std::shared_ptr<palvane::CPalvane> Registery::getPalv() {
    // Made on demand: a call after reset() builds a new wrapper, while earlier callers keep the
    // old one alive.
    if (!palv) palv = std::make_shared<palvane::CPalvane>();
    return palv;
}

void Registery::reset() {
    world.reset();
    player.reset();
    palv.reset();
}

} // namespace data
