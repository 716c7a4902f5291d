/*
 * Shows the embedded thief story background.
 */
#include "assets/pictures/SpriteThiefEntry.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteThiefEntry::SpriteThiefEntry() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteThiefEntry::imageClass() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteThiefEntry", art_SpriteThiefEntry);
    return c;
}

} // namespace dv
