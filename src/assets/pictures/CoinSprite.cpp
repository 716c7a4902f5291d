#include "assets/pictures/CoinSprite.h"

#include "assets/pictures/SpriteCoin.h"

namespace dv {

CoinSprite::CoinSprite(double x, double y) : mirel::MrlSprite(x, y, &SpriteCoin::imageClass()) {}

} // namespace dv
