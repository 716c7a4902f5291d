#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// The vortex: the portal of the boss ending and the background of the victory screen; it turns about
// its centre, so everything in it lies within its inscribed circle.
class VortexScreen : public platform::BitmapDisplay {
public:
    VortexScreen();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
