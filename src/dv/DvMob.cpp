#include "dv/DvMob.h"

namespace dv {

DvMob::DvMob(double px, double py) : DvActor(px, py) {
    faction = MONSTER_SIDE;
}

bool DvMob::act(mirel::MrlState* screen) {
    (void)screen;
    return false;
}

} // namespace dv
