/*
 * Maps class names to portrait frames in one embedded picture, and makes sprites from them by
 * name.
 */
#include "assets/sheets/SpritePortrait.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

std::shared_ptr<SpritePortrait> SpritePortrait::instance;

// Needs only the name table of this object, so it works on a sheet made without pixels.
mirel::MrlSpritePtr SpritePortrait::getIcon(const std::string& name, int size, double scale) const {
    return getSprite(imageClass(), getSpriteIndex(name), size, scale);
}

const std::vector<std::vector<std::string>>& SpritePortrait::names() {
    // This order differs from SpritePlayer's, where "thief" is 3 and not 0.
    static const std::vector<std::vector<std::string>> rows = {
        {"thief", "fighter", "wizard"},
    };
    return rows;
}

const mirel::MrlImageClass& SpritePortrait::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpritePortrait", art_SpritePortrait);
    return c;
}

SpritePortrait::SpritePortrait(platform::BitmapPtr pixels)
    : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
