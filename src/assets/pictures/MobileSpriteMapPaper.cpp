/*
 * Displays a copy of the embedded paper; the class is static, so further panels clone the pixels
 * already decoded.
 */
#include "assets/pictures/MobileSpriteMapPaper.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

MobileSpriteMapPaper::MobileSpriteMapPaper() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& MobileSpriteMapPaper::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.MobileSpriteMapPaper", art_MobileSpriteMapPaper);
    return c;
}

} // namespace dv
