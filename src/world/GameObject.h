#pragma once

#include "mirel/MrlObjectI.h"
#include "mirel/MrlPoint.h"

#include <memory>

namespace dv {

// Whatever stands or lies on a dungeon floor.
class GameObject : public mirel::MrlObjectI {
public:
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
