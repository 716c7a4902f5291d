#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// One of the six footsteps of the hero, picked at random per step.
class Footstep1 : public EmbeddedSound<Footstep1> {
public:
    static constexpr const char* className = "dv.Footstep1";
};

} // namespace dv
