/*
 * Names the two switch frames for lookups; it defines no image class, so the names serve even when
 * no pixels are given.
 */
#include "assets/sheets/SpriteFullscreenToggle.h"

namespace dv {

std::shared_ptr<SpriteFullscreenToggle> SpriteFullscreenToggle::instance;

const std::vector<std::vector<std::string>>& SpriteFullscreenToggle::names() {
    static const std::vector<std::vector<std::string>> rows = {
        {"on", "off"},
    };
    return rows;
}

SpriteFullscreenToggle::SpriteFullscreenToggle(platform::BitmapPtr pixels)
    : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
