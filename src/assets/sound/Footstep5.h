#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// One of the six footsteps of the hero, picked at random per step.
class Footstep5 : public EmbeddedSound<Footstep5> {
public:
    static constexpr const char* className = "dv.Footstep5";
};

} // namespace dv
