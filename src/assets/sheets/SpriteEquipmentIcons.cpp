/*
 * Maps equipment names to frames of one embedded picture, and makes ready sprites from a name.
 */
#include "assets/sheets/SpriteEquipmentIcons.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

std::shared_ptr<SpriteEquipmentIcons> SpriteEquipmentIcons::instance;

// The name is turned into a frame number by this sheet's own table, then a sprite is made from the
// shared image class; the sheet's own pixels are not passed on.
mirel::MrlSpritePtr SpriteEquipmentIcons::getIcon(const std::string& name, int size, double scale) const {
    return getSprite(imageClass(), getSpriteIndex(name), size, scale);
}

const std::vector<std::vector<std::string>>& SpriteEquipmentIcons::names() {
    // Numbering runs on across rows, so "shoes" is frame 4 and "weapon" 7.
    static const std::vector<std::vector<std::string>> rows = {
        {"grey_destroy", "jewelry", "hat", "destroy"},
        {"shoes", "armor", "gloves", "weapon"},
    };
    return rows;
}

const mirel::MrlImageClass& SpriteEquipmentIcons::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteEquipmentIcons", art_SpriteEquipmentIcons);
    return c;
}

SpriteEquipmentIcons::SpriteEquipmentIcons(platform::BitmapPtr pixels)
    : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
