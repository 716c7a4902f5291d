/*
 * Builds the sprite from SpriteCoin's static image class, passed by address.
 */
#include "assets/pictures/CoinSprite.h"

#include "assets/pictures/SpriteCoin.h"

namespace dv {

CoinSprite::CoinSprite(double px, double py) : mirel::MrlSprite(px, py, &SpriteCoin::imageClass()) {}

} // namespace dv
