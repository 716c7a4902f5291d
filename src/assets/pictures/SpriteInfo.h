#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// Face of the HUD's information box, 64 x 64, dark under its white texts.
class SpriteInfo : public platform::BitmapDisplay {
public:
    SpriteInfo();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
