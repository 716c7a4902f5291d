/*
 * Supplies the slot face from embedded art; however many slots are constructed, they all go
 * through the same image class.
 */
#include "assets/pictures/SpriteItemSlot3.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteItemSlot3::SpriteItemSlot3() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteItemSlot3::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteItemSlot3", art_SpriteItemSlot3);
    return c;
}

} // namespace dv
