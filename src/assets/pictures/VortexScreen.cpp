/*
 * Puts the embedded vortex art into a bitmap display, going through an image class shared by all
 * instances.
 */
#include "assets/pictures/VortexScreen.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

VortexScreen::VortexScreen() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& VortexScreen::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.VortexScreen", art_VortexScreen);
    return c;
}

} // namespace dv
