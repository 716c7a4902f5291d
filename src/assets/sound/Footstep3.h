#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// One of the six footsteps of the hero, picked at random per step.
class Footstep3 : public EmbeddedSound<Footstep3> {
public:
    static constexpr const char* className = "dv.Footstep3";
};

} // namespace dv
