#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// The paper behind the class description in character creation.
class SpriteCharPaper : public platform::BitmapDisplay {
public:
    SpriteCharPaper();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
