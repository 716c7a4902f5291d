/*
 * Names the two scratch frames and passes them to the base sheet, together with whatever pixels
 * the caller supplies.
 */
#include "assets/sheets/SpriteEffects.h"

namespace dv {

std::shared_ptr<SpriteEffects> SpriteEffects::instance;

const std::vector<std::vector<std::string>>& SpriteEffects::names() {
    static const std::vector<std::vector<std::string>> rows = {
        {"small_scratch", "big_scratch"},
    };
    return rows;
}

SpriteEffects::SpriteEffects(platform::BitmapPtr pixels)
    : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
