/*
 * Makes the help overlay a display object whose bitmap comes from one image class, built on first
 * use from embedded art.
 */
#include "assets/pictures/SpriteHelpOverlay.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteHelpOverlay::SpriteHelpOverlay() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteHelpOverlay::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteHelpOverlay", art_SpriteHelpOverlay);
    return c;
}

} // namespace dv
