#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// Coin icon of the gold count on the HUD's information box, 18 x 18.
class SpriteCoin : public platform::BitmapDisplay {
public:
    SpriteCoin();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
