/*
 * Displays a copy of the embedded picture; the static class keeps the decoded pixels for later
 * screens.
 */
#include "assets/pictures/DeathScreen.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

DeathScreen::DeathScreen() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& DeathScreen::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.DeathScreen", art_DeathScreen);
    return c;
}

} // namespace dv
