#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// The light layer of the victory screen, 480 x 320, turning about its centre.
class VortexLightsScreen : public platform::BitmapDisplay {
public:
    VortexLightsScreen();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
