/*
 * Names the two skull frames for lookups; with no imageClass() here, pixels can come only from the
 * constructor's caller.
 */
#include "assets/sheets/SpriteCorpses.h"

namespace dv {

// Stays null until a sheet is assigned.
std::shared_ptr<SpriteCorpses> SpriteCorpses::instance;

const std::vector<std::vector<std::string>>& SpriteCorpses::names() {
    static const std::vector<std::vector<std::string>> rows = {
        {"big_skull", "small_skull"},
    };
    return rows;
}

SpriteCorpses::SpriteCorpses(platform::BitmapPtr pixels)
    : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
