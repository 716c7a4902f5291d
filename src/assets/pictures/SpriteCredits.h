#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// The whole credits screen, 480 x 320.
class SpriteCredits : public platform::BitmapDisplay {
public:
    SpriteCredits();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
