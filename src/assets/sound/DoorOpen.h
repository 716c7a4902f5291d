#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// A door swings open.
class DoorOpen : public EmbeddedSound<DoorOpen> {
public:
    static constexpr const char* className = "dv.DoorOpen";
};

} // namespace dv
