#pragma once

#include "world/Actor.h"

#include <string>

namespace dv {

// The hero.
class Player : public virtual Actor {
public:
    bool isPlayer() const override { return true; }
    // The floor text of the hero's information view.
    virtual void setFloorLabel(const std::string& text) = 0;
};

} // namespace dv
