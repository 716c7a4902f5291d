/*
 * Displays a copy of the embedded belt picture; the static image class spares later belts a decode
 * of their own.
 */
#include "assets/pictures/MobileUiBeltHorizontal.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

MobileUiBeltHorizontal::MobileUiBeltHorizontal() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& MobileUiBeltHorizontal::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.MobileUiBeltHorizontal", art_MobileUiBeltHorizontal);
    return c;
}

} // namespace dv
