#pragma once

#include "mirel/MrlSprite.h"

namespace dv {

// The start button of character creation, 90 x 26.
class StartButtonSprite : public mirel::MrlSprite {
public:
    explicit StartButtonSprite(double px = 0, double py = 0);
};

} // namespace dv
