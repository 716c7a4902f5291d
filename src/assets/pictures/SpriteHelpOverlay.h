#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// The help overlay over the play screen: the game's keys and taps; see-through over the HUD.
class SpriteHelpOverlay : public platform::BitmapDisplay {
public:
    SpriteHelpOverlay();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
