#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// The title logo, 345 pixels wide (the menus centre it by that width).
class SpriteLogo : public platform::BitmapDisplay {
public:
    SpriteLogo();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
