/*
 * Builds the sprite from SpriteHeart's static image class, passed by address.
 */
#include "assets/pictures/HeartSprite.h"

#include "assets/pictures/SpriteHeart.h"

namespace dv {

HeartSprite::HeartSprite(double px, double py) : mirel::MrlSprite(px, py, &SpriteHeart::imageClass()) {}

} // namespace dv
