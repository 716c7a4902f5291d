#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// The plate behind the start button, 90 x 26.
class SpriteButtonBg : public platform::BitmapDisplay {
public:
    SpriteButtonBg();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
