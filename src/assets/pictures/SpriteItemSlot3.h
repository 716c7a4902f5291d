#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// Face of the HUD's square buttons, of the "Menu" button and of every inventory cell, 64 x 64.
class SpriteItemSlot3 : public platform::BitmapDisplay {
public:
    SpriteItemSlot3();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
