#pragma once

#include "data/GameLevel.h"
#include "data/GamePlayer.h"
#include "data/GameWorld.h"

#include <memory>
#include <string>

// The game layer's classes of the running game. The data layer holds them
// through its own bases; the typed getters below are instantiated only in
// game code, where these types are complete.
namespace dv {
class DvWorld;
class DvPlayer;
class DvLevel;
} // namespace dv

namespace palvane {
class CPalvane;
}

namespace data {

// The objects of the running game, reached without holding a reference.
class Registery {
public:
    // Null outside a game.
    static std::shared_ptr<GameWorld> world;
    static std::shared_ptr<GamePlayer> player;
    static std::shared_ptr<palvane::CPalvane> palv;

    // Portal statistic names.
    static const std::string PALV_MAXLEVEL;
    static const std::string PALV_MAXGOLD;
    static const std::string PALV_STARTFIGHTER;
    static const std::string PALV_STARTTHIEF;
    static const std::string PALV_STARTWIZARD;
    static const std::string PALV_FULLHEALAT1;

    // The world's current level; null without a world or a current level.
    // Data-layer code asks for getLevel<GameLevel>().
    template <class Level = dv::DvLevel> static std::shared_ptr<Level> getLevel() {
        return std::static_pointer_cast<Level>(currentLevel());
    }
    template <class World = dv::DvWorld> static std::shared_ptr<World> getWorld() {
        return std::static_pointer_cast<World>(world);
    }
    template <class Player = dv::DvPlayer> static std::shared_ptr<Player> getPlayer() {
        return std::static_pointer_cast<Player>(player);
    }

    // The one portal wrapper, made on the first call.
    static std::shared_ptr<palvane::CPalvane> getPalv();

    // Drops world, hero and portal wrapper (test fixtures).
    static void reset();

private:
    static std::shared_ptr<GameLevel> currentLevel();
};

} // namespace data
