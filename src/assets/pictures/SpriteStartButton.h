#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// The start button of character creation, 90 x 26.
class SpriteStartButton : public platform::BitmapDisplay {
public:
    SpriteStartButton();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
