#pragma once

#include "mirel/MrlSprite.h"

namespace dv {

// The heart of the lives count, 18 x 18.
class HeartSprite : public mirel::MrlSprite {
public:
    explicit HeartSprite(double px = 0, double py = 0);
};

} // namespace dv
