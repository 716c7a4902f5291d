/*
 * Displays a copy of the embedded coin; CoinSprite loads from the same static image class, sharing
 * its decode.
 */
#include "assets/pictures/SpriteCoin.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteCoin::SpriteCoin() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteCoin::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.SpriteCoin", art_SpriteCoin);
    return c;
}

} // namespace dv
