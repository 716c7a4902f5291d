#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// Background of the fighter's entry story.
class SpriteKnightEntry : public platform::BitmapDisplay {
public:
    SpriteKnightEntry();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
