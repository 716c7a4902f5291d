/*
 * Covers the screen with one sprite at scroll factor 0, so the veil stays put while the view
 * scrolls.
 */
#include "dv/ui/DvPause.h"

#include "data/Configuration.h"
#include "mirel/MrlSprite.h"

namespace dv {

DvPause::DvPause() {
    *scrollFactor = mirel::MrlPoint(0, 0);
    auto veil = std::make_shared<mirel::MrlSprite>();
    veil->createGraphic(data::Configuration::app_width, data::Configuration::app_height, 0xAA000000, true);
    add(veil, true);
}

} // namespace dv
