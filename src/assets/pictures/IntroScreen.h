#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// Background of the opening story of character creation.
class IntroScreen : public platform::BitmapDisplay {
public:
    IntroScreen();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
