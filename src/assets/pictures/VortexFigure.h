#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// The defeated boss of the victory screen, turning and shrinking about its centre.
class VortexFigure : public platform::BitmapDisplay {
public:
    VortexFigure();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
