#pragma once

#include "data/GameWorld.h"
#include "world/Level.h"

#include <memory>

namespace dv {

// Holds the one floor in play.
class World : public data::GameWorld {
public:
    // None until the first floor is built.
    LevelPtr currentLevel;
    // 0 for the first floor; shown on screen as index + 1.
    int currentLevelIndex = 0;

    std::shared_ptr<data::GameLevel> getCurrentLevel() const override { return currentLevel; }
    virtual void goToNextLevel() {}
    // Kills the current level (it leaves the screen; its own destroy is not
    // run) and drops it.
    virtual void destroy();
};

} // namespace dv
