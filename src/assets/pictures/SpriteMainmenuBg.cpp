/*
 * Builds the title background from embedded art.
 */
#include "assets/pictures/SpriteMainmenuBg.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

// imageClass() is static, so it can be called here before the base object exists.
SpriteMainmenuBg::SpriteMainmenuBg() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteMainmenuBg::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteMainmenuBg", art_SpriteMainmenuBg);
    return c;
}

} // namespace dv
