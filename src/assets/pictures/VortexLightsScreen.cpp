/*
 * Puts the embedded light layer into a bitmap display; imageClass() holds the one descriptor from
 * which each instance gets its bitmap.
 */
#include "assets/pictures/VortexLightsScreen.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

VortexLightsScreen::VortexLightsScreen() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& VortexLightsScreen::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.VortexLightsScreen", art_VortexLightsScreen);
    return c;
}

} // namespace dv
