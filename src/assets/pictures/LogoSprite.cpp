/*
 * Builds the sprite from SpriteLogo's static image class, passed by address.
 */
#include "assets/pictures/LogoSprite.h"

#include "assets/pictures/SpriteLogo.h"

namespace dv {

LogoSprite::LogoSprite(double px, double py) : mirel::MrlSprite(px, py, &SpriteLogo::imageClass()) {}

} // namespace dv
