/*
 * Places a sprite at px, py that borrows SpriteStartButton's image class, a static that lasts
 * until program exit.
 */
#include "assets/pictures/StartButtonSprite.h"

#include "assets/pictures/SpriteStartButton.h"

namespace dv {

StartButtonSprite::StartButtonSprite(double px, double py)
    : mirel::MrlSprite(px, py, &SpriteStartButton::imageClass()) {}

} // namespace dv
