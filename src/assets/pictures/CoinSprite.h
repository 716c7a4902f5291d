#pragma once

#include "mirel/MrlSprite.h"

namespace dv {

// The coin of the gold count, 18 x 18.
class CoinSprite : public mirel::MrlSprite {
public:
    explicit CoinSprite(double px = 0, double py = 0);
};

} // namespace dv
