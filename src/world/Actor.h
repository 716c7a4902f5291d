#pragma once

#include "world/GameObject.h"

namespace mirel {
class MrlState;
}

namespace dv {

// A creature: the hero or a monster.
class Actor : public virtual GameObject {
public:
    Actor* asActor() override { return this; }
    virtual void moveToPixel(mirel::MrlState* screen, double x, double y) = 0;
    virtual void moveStop() = 0;
    virtual void attackOther(mirel::MrlState* screen, const std::shared_ptr<GameObject>& other) = 0;
    virtual void attackObject(mirel::MrlState* screen, const std::shared_ptr<GameObject>& other) = 0;
    // One action toward the neighbouring tile (components -1, 0 or 1);
    // whether an action happened.
    virtual bool actInDirection(mirel::MrlState* screen, const mirel::MrlPoint& direction) = 0;
    // How far the creature sees, in tiles.
    virtual double getVisionRadius() const = 0;
    // The nearest enemy not nearer than origin (skipping the one on origin),
    // or, without an origin, the nearest one; only visible ones when asked.
    virtual std::shared_ptr<Actor> getClosestEnemy(const mirel::MrlPoint* origin, bool visibleOnly) = 0;
};

using ActorPtr = std::shared_ptr<Actor>;

} // namespace dv
