#pragma once

#include "dv/DvActor.h"
#include "world/Mob.h"

namespace dv {

// A monster. Its behaviour on its turns is not built yet: it never acts.
class DvMob : public DvActor, public Mob {
public:
    // Experience the hero gains for the kill; 0 for mirrors and the
    // encouraging monster.
    int xpValue = 0;
    // Above 0 while the monster knows where the hero is.
    int aware = 0;

    DvMob(double x = 0, double y = 0);

    bool act(mirel::MrlState* screen) override;
    int getXpValue() const override { return xpValue; }
};

using DvMobPtr = std::shared_ptr<DvMob>;

} // namespace dv
