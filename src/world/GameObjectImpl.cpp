/*
 * Keeps an object's tile position in step with the per-tile lists of the current level. The
 * constructor derives the position from pixels and touches no list, setTilePos moves the object
 * from the old tile's list to the new one's, and destroy drops the position. Whatever finds the
 * object through its tile has to run before destroy.
 */
#include "world/GameObjectImpl.h"

#include "data/Configuration.h"
#include "data/Registery.h"
#include "world/Actor.h"
#include "world/Level.h"
#include "world/Loot.h"
#include "world/Tile.h"

namespace dv {

GameObjectImpl::GameObjectImpl(double px, double py, int health)
    : MrlSprite(px, py), hp(health), maxHp(health) {
    // Before start-up has set the tile size every object starts on tile (0, 0).
    const double size = data::Configuration::zoomedTileSize();
    _tilePos = size > 0 ? std::make_shared<mirel::MrlPoint>(px / size, py / size)
                        : std::make_shared<mirel::MrlPoint>();
    zIndex = 1;
}

std::shared_ptr<mirel::MrlPoint> GameObjectImpl::setTilePos(int tx, int ty) {
    const auto level = data::Registery::getLevel<Level>();
    // The old tile's list may hold the last reference.
    const auto self = weak_from_this().lock();
    Actor* const actor = asActor();
    Loot* const loot = actor ? nullptr : asLoot();
    if (_tilePos && level) {
        if (Tile* old = level->getGameTile(_tilePos->x, _tilePos->y)) {
            if (actor)
                old->removeActor(actor);
            else if (loot)
                old->removeLoot(loot);
        }
    }
    // Changed in place, so holders of the point from getTilePos see the move; the old tile had to
    // be looked up before this.
    if (_tilePos) {
        _tilePos->x = tx;
        _tilePos->y = ty;
    } else {
        _tilePos = std::make_shared<mirel::MrlPoint>(tx, ty);
    }
    if (level && (actor || loot)) {
        Tile* now = level->getGameTile(tx, ty);
        // An object no shared_ptr owns has a null self: it changes position but enters no list.
        // The entries below share self's ownership.
        if (now && self) {
            if (actor)
                now->actors.push_back(std::shared_ptr<Actor>(self, actor));
            else
                now->loots.push_back(std::shared_ptr<Loot>(self, loot));
        }
    }
    return _tilePos;
}

void GameObjectImpl::destroy() {
    hp = 0;
    MrlSprite::destroy();
    _tilePos.reset();
}

} // namespace dv
