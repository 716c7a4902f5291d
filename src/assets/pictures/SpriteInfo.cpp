/*
 * Gives every information box face a bitmap made by one image class, which wraps the embedded art.
 */
#include "assets/pictures/SpriteInfo.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteInfo::SpriteInfo() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteInfo::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.SpriteInfo", art_SpriteInfo);
    return c;
}

} // namespace dv
