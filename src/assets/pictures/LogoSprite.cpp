#include "assets/pictures/LogoSprite.h"

#include "assets/pictures/SpriteLogo.h"

namespace dv {

LogoSprite::LogoSprite(double x, double y) : mirel::MrlSprite(x, y, &SpriteLogo::imageClass()) {}

} // namespace dv
