#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// One of the six footsteps of the hero, picked at random per step.
class Footstep4 : public EmbeddedSound<Footstep4> {
public:
    static constexpr const char* className = "dv.Footstep4";
};

} // namespace dv
