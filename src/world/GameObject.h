#pragma once

#include "mirel/MrlObjectI.h"
#include "mirel/MrlPoint.h"

#include <memory>

namespace mirel {
class MrlObject;
}

namespace dv {

class Actor;
class DvActor;
class Loot;
class Mob;

// Whatever stands or lies on a dungeon floor.
class GameObject : public mirel::MrlObjectI {
public:
    // The object in each of its roles, or null when it plays none: one
    // virtual call where a cast across the virtual bases would search the
    // whole class tree, as the turn loop would per creature and tick.
    virtual Actor* asActor() { return nullptr; }
    virtual Mob* asMob() { return nullptr; }
    virtual Loot* asLoot() { return nullptr; }
    // The game's creature (the hero, a monster).
    virtual DvActor* asCreature() { return nullptr; }
    virtual bool isPlayer() const { return false; }
    // The object as the screen holds it.
    virtual mirel::MrlObject* asScreenObject() { return nullptr; }

    // Moves the object on the current level's per-tile lists and stores the
    // position in the point that getTilePos hands out; returns that point.
    virtual std::shared_ptr<mirel::MrlPoint> setTilePos(int x, int y) = 0;
    // The stored point itself, not a copy; null once destroyed.
    virtual std::shared_ptr<mirel::MrlPoint> getTilePos() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void destroy() = 0;
};

using GameObjectPtr = std::shared_ptr<GameObject>;

} // namespace dv
