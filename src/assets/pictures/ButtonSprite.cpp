/*
 * Builds the button face from SpriteItemSlot3's static image class, passed by address.
 */
#include "assets/pictures/ButtonSprite.h"

#include "assets/pictures/SpriteItemSlot3.h"

namespace dv {

ButtonSprite::ButtonSprite(double px, double py) : mirel::MrlSprite(px, py, &SpriteItemSlot3::imageClass()) {}

} // namespace dv
