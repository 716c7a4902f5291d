#pragma once

#include "mirel/MrlSprite.h"

namespace dv {

// The title logo as one frame.
class LogoSprite : public mirel::MrlSprite {
public:
    explicit LogoSprite(double px = 0, double py = 0);
};

} // namespace dv
