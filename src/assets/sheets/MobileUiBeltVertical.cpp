/*
 * Ties the two vertical belt frames to their names and to the embedded picture. The constructor
 * hands both pixels and names to the base sheet, while imageClass() works without any sheet
 * object.
 */
#include "assets/sheets/MobileUiBeltVertical.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

// Null until a sheet is assigned.
std::shared_ptr<MobileUiBeltVertical> MobileUiBeltVertical::instance;

const std::vector<std::vector<std::string>>& MobileUiBeltVertical::names() {
    static const std::vector<std::vector<std::string>> rows = {
        {"belt_vert_metal", "belt_vert_metal_leather"},
    };
    return rows;
}

const mirel::MrlImageClass& MobileUiBeltVertical::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.MobileUiBeltVertical", art_MobileUiBeltVertical);
    return c;
}

MobileUiBeltVertical::MobileUiBeltVertical(platform::BitmapPtr pixels)
    : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
