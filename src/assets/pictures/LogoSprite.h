#pragma once

#include "mirel/MrlSprite.h"

namespace dv {

// The title logo as one frame.
class LogoSprite : public mirel::MrlSprite {
public:
    explicit LogoSprite(double x = 0, double y = 0);
};

} // namespace dv
