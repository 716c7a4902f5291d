#pragma once

#include "mirel/MrlSprite.h"

namespace dv {

// The heart of the lives count, 18 x 18.
class HeartSprite : public mirel::MrlSprite {
public:
    explicit HeartSprite(double x = 0, double y = 0);
};

} // namespace dv
