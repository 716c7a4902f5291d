/*
 * Turns the embedded inventory help art into a display object; the constructor gets its bitmap
 * through the class's own imageClass().
 */
#include "assets/pictures/SpriteInvHelpOverlay.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteInvHelpOverlay::SpriteInvHelpOverlay() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteInvHelpOverlay::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteInvHelpOverlay", art_SpriteInvHelpOverlay);
    return c;
}

} // namespace dv
