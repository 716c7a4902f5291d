/*
 * Displays a copy of the embedded credits picture, which is decoded when first made and not at
 * start-up.
 */
#include "assets/pictures/SpriteCredits.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteCredits::SpriteCredits() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteCredits::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.SpriteCredits", art_SpriteCredits);
    return c;
}

} // namespace dv
