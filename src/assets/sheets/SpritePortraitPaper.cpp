/*
 * Pairs a second set of class portraits with its own embedded picture, using the same names and
 * order as SpritePortrait.
 */
#include "assets/sheets/SpritePortraitPaper.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

std::shared_ptr<SpritePortraitPaper> SpritePortraitPaper::instance;

// A frame number would suit either portrait sheet; it is the image class passed here that selects
// this sheet's picture.
mirel::MrlSpritePtr SpritePortraitPaper::getIcon(const std::string& name, int size, double scale) const {
    return getSprite(imageClass(), getSpriteIndex(name), size, scale);
}

const std::vector<std::vector<std::string>>& SpritePortraitPaper::names() {
    static const std::vector<std::vector<std::string>> rows = {
        {"thief", "fighter", "wizard"},
    };
    return rows;
}

// The picture is wrapped once, and getIcon() reuses it for each sprite.
const mirel::MrlImageClass& SpritePortraitPaper::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpritePortraitPaper", art_SpritePortraitPaper);
    return c;
}

SpritePortraitPaper::SpritePortraitPaper(platform::BitmapPtr pixels)
    : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
