#include "assets/pictures/HeartSprite.h"

#include "assets/pictures/SpriteHeart.h"

namespace dv {

HeartSprite::HeartSprite(double x, double y) : mirel::MrlSprite(x, y, &SpriteHeart::imageClass()) {}

} // namespace dv
