/*
 * Displays a copy of the embedded box picture, cloned from pixels that the static image class
 * holds after its first make().
 */
#include "assets/pictures/MobileUiInventoryBox.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

MobileUiInventoryBox::MobileUiInventoryBox() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& MobileUiInventoryBox::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.MobileUiInventoryBox", art_MobileUiInventoryBox);
    return c;
}

} // namespace dv
