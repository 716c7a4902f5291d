/*
 * Ties the display font's name to its file and shares one instance, made when first requested.
 */
#include "assets/fonts/FontDungeon.h"

namespace dv {

FontDungeon::FontDungeon() : platform::Font("FontDungeon", "Blankenburg.ttf") {}

const std::shared_ptr<FontDungeon>& FontDungeon::instance() {
    static const std::shared_ptr<FontDungeon> font = std::make_shared<FontDungeon>();
    return font;
}

} // namespace dv
