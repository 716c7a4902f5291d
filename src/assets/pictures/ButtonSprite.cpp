#include "assets/pictures/ButtonSprite.h"

#include "assets/pictures/SpriteItemSlot3.h"

namespace dv {

ButtonSprite::ButtonSprite(double x, double y) : mirel::MrlSprite(x, y, &SpriteItemSlot3::imageClass()) {}

} // namespace dv
