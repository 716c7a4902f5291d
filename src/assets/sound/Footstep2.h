#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// One of the six footsteps of the hero, picked at random per step.
class Footstep2 : public EmbeddedSound<Footstep2> {
public:
    static constexpr const char* className = "dv.Footstep2";
};

} // namespace dv
