/*
 * Names the two switch frames and offers their embedded picture as an image class.
 */
#include "assets/sheets/SpriteSoundToggle.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

std::shared_ptr<SpriteSoundToggle> SpriteSoundToggle::instance;

const std::vector<std::vector<std::string>>& SpriteSoundToggle::names() {
    // The names run opposite to the state each frame is shown for, so choosing a frame by looking
    // up the state's name would show the wrong picture.
    static const std::vector<std::vector<std::string>> rows = {
        {"on", "off"},
    };
    return rows;
}

const mirel::MrlImageClass& SpriteSoundToggle::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteSoundToggle", art_SpriteSoundToggle);
    return c;
}

SpriteSoundToggle::SpriteSoundToggle(platform::BitmapPtr pixels)
    : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
