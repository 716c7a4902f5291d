/*
 * Makes the boss figure's bitmap through a single image class, created from embedded art when
 * first asked for.
 */
#include "assets/pictures/VortexFigure.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

VortexFigure::VortexFigure() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& VortexFigure::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.VortexFigure", art_VortexFigure);
    return c;
}

} // namespace dv
