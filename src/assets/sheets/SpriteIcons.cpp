/*
 * Names the button icons and offers their embedded picture as an image class.
 */
#include "assets/sheets/SpriteIcons.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

std::shared_ptr<SpriteIcons> SpriteIcons::instance;

const std::vector<std::vector<std::string>>& SpriteIcons::names() {
    // Callers take icons by number, so "inventory" must stay at 0 and "map" at 1; a name inserted
    // before them would shift both.
    static const std::vector<std::vector<std::string>> rows = {
        {"inventory", "map", "character", "blank_icon"},
    };
    return rows;
}

const mirel::MrlImageClass& SpriteIcons::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.SpriteIcons", art_SpriteIcons);
    return c;
}

SpriteIcons::SpriteIcons(platform::BitmapPtr pixels) : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
