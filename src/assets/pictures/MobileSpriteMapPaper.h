#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// Paper behind the map panel and the character panel.
class MobileSpriteMapPaper : public platform::BitmapDisplay {
public:
    MobileSpriteMapPaper();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
