/*
 * Displays a copy of the embedded heart; HeartSprite loads from the same static image class,
 * sharing its decode.
 */
#include "assets/pictures/SpriteHeart.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteHeart::SpriteHeart() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteHeart::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.SpriteHeart", art_SpriteHeart);
    return c;
}

} // namespace dv
