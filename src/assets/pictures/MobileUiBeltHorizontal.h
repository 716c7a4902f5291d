#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// The potion belt along the bottom of the play screen, 340 x 37.
class MobileUiBeltHorizontal : public platform::BitmapDisplay {
public:
    MobileUiBeltHorizontal();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
