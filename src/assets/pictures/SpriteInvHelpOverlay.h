#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// The help overlay shown while the inventory panel is open.
class SpriteInvHelpOverlay : public platform::BitmapDisplay {
public:
    SpriteInvHelpOverlay();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
