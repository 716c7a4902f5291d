#pragma once

#include "mirel/MrlGroup.h"

namespace dv {

// The engine pause's veil: the whole screen in translucent black. Nothing
// in the game pauses the engine, so it is never shown.
class DvPause : public mirel::MrlGroup {
public:
    DvPause();
};

} // namespace dv
