/*
 * Keeps the start button's image class, used both by this display object and by StartButtonSprite,
 * which takes its address.
 */
#include "assets/pictures/SpriteStartButton.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteStartButton::SpriteStartButton() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteStartButton::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteStartButton", art_SpriteStartButton);
    return c;
}

} // namespace dv
