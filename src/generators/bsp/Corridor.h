#pragma once

#include "generators/bsp/Room.h"

namespace dv {

// A passage carved from the centre of r0 to the centre of r1.
struct Corridor {
    Room r0;
    Room r1;
};

} // namespace dv
