/*
 * Displays a copy of the embedded paper, so drawing into one instance's bitmap leaves the next
 * one's unchanged.
 */
#include "assets/pictures/SpriteCharPaper.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteCharPaper::SpriteCharPaper() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteCharPaper::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteCharPaper", art_SpriteCharPaper);
    return c;
}

} // namespace dv
