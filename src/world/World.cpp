/*
 * Kills the current floor, if any, before dropping the pointer to it.
 */
#include "world/World.h"

namespace dv {

void World::destroy() {
    if (currentLevel) currentLevel->kill();
    currentLevel.reset();
}

} // namespace dv
