/*
 * Displays a copy of the embedded plate; its static image class is built on first use and then
 * shared.
 */
#include "assets/pictures/SpriteButtonBg.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteButtonBg::SpriteButtonBg() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteButtonBg::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteButtonBg", art_SpriteButtonBg);
    return c;
}

} // namespace dv
