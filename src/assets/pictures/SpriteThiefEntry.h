#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// Background of the thief's entry story.
class SpriteThiefEntry : public platform::BitmapDisplay {
public:
    SpriteThiefEntry();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
