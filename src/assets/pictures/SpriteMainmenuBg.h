#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// Background of the title menu, scaled to the whole screen; light behind the menu's dark items.
class SpriteMainmenuBg : public platform::BitmapDisplay {
public:
    SpriteMainmenuBg();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
