/*
 * Describes the cursor sheet: frame names for the base class and an image class over the embedded
 * picture.
 */
#include "assets/sheets/SpriteCursor.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

std::shared_ptr<SpriteCursor> SpriteCursor::instance;

const std::vector<std::vector<std::string>>& SpriteCursor::names() {
    // "up" is frame 0 and "diagonal" frame 1; swapping them would make name lookups give the other
    // picture.
    static const std::vector<std::vector<std::string>> rows = {
        {"up", "diagonal"},
    };
    return rows;
}

const mirel::MrlImageClass& SpriteCursor::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.SpriteCursor", art_SpriteCursor);
    return c;
}

SpriteCursor::SpriteCursor(platform::BitmapPtr pixels) : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
