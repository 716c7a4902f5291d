#include "assets/pictures/StartButtonSprite.h"

#include "assets/pictures/SpriteStartButton.h"

namespace dv {

StartButtonSprite::StartButtonSprite(double x, double y)
    : mirel::MrlSprite(x, y, &SpriteStartButton::imageClass()) {}

} // namespace dv
