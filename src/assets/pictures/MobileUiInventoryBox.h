#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// Background of the equipment part of the inventory panel, 155 x 202.
class MobileUiInventoryBox : public platform::BitmapDisplay {
public:
    MobileUiInventoryBox();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
