/*
 * Shows the embedded wizard story background, with the bitmap made by an image class that is set
 * up on first use.
 */
#include "assets/pictures/SpriteWizardEntry.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

SpriteWizardEntry::SpriteWizardEntry() : platform::BitmapDisplay(imageClass().make()) {}

const mirel::MrlImageClass& SpriteWizardEntry::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteWizardEntry", art_SpriteWizardEntry);
    return c;
}

} // namespace dv
