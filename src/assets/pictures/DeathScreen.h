#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// Background of the game-over screen.
class DeathScreen : public platform::BitmapDisplay {
public:
    DeathScreen();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
