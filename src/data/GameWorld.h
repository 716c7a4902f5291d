#pragma once

#include "data/GameLevel.h"

#include <memory>

namespace data {

// What the data layer uses of the running game's world; the game's world
// class derives from it.
class GameWorld {
public:
    virtual ~GameWorld() = default;
    // Null once the world is destroyed.
    virtual std::shared_ptr<GameLevel> getCurrentLevel() const = 0;
};

} // namespace data
