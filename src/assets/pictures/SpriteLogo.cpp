/*
 * Feeds the embedded logo art through one image class into the bitmap display that the constructor
 * sets up.
 */
#include "assets/pictures/SpriteLogo.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteLogo::SpriteLogo() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteLogo::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.SpriteLogo", art_SpriteLogo);
    return c;
}

} // namespace dv
