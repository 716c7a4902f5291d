#pragma once

#include "world/GameObjectImpl.h"

namespace dv {

// Picks decorations of the decoration sheet for tiles.
class DvDecoration : public GameObjectImpl {
public:
    using GameObjectImpl::GameObjectImpl;

    // One of the floor decorations but the last (numbers 21 to 36).
    static int randomFloorIndex();
    // One of the wall decorations but the last (numbers 0 to 14).
    static int randomWallIndex();
};

} // namespace dv
