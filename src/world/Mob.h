#pragma once

#include "world/Actor.h"

namespace dv {

// A monster.
class Mob : public virtual Actor {
public:
    Mob* asMob() override { return this; }
    // Whether the monster used its turn.
    virtual bool act(mirel::MrlState* screen) = 0;
    // Experience for killing it; 0 for monsters worth none.
    virtual int getXpValue() const = 0;
};

using MobPtr = std::shared_ptr<Mob>;

} // namespace dv
