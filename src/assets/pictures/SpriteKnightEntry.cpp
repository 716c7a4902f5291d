/*
 * Shows the embedded fighter story background; constructing it asks the shared image class to make
 * the bitmap for the base.
 */
#include "assets/pictures/SpriteKnightEntry.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteKnightEntry::SpriteKnightEntry() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteKnightEntry::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteKnightEntry", art_SpriteKnightEntry);
    return c;
}

} // namespace dv
