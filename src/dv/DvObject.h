#pragma once

#include "world/GameObjectImpl.h"

namespace dv {

// The base of the creatures: a map object of health 1.
class DvObject : public GameObjectImpl {
public:
    explicit DvObject(double px = 0, double py = 0) : GameObjectImpl(px, py, 1) {}
};

} // namespace dv
