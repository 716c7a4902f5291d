#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// One of the six footsteps of the hero, picked at random per step.
class Footstep6 : public EmbeddedSound<Footstep6> {
public:
    static constexpr const char* className = "dv.Footstep6";
};

} // namespace dv
