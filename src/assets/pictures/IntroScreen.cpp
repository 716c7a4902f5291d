/*
 * Displays a copy of the embedded story background, decoded on the first make() and cloned from
 * then on.
 */
#include "assets/pictures/IntroScreen.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

IntroScreen::IntroScreen() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& IntroScreen::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.IntroScreen", art_IntroScreen);
    return c;
}

} // namespace dv
