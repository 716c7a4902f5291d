#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// Heart icon of the lives count on the HUD's information box, 18 x 18.
class SpriteHeart : public platform::BitmapDisplay {
public:
    SpriteHeart();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
