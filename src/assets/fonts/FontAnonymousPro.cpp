/*
 * Ties the font's name to its file and makes the shared instance once, on first request.
 */
#include "assets/fonts/FontAnonymousPro.h"

namespace dv {

FontAnonymousPro::FontAnonymousPro() : platform::Font("FontAnonymousPro", "AnonymousPro.ttf") {}

const std::shared_ptr<FontAnonymousPro>& FontAnonymousPro::instance() {
    static const std::shared_ptr<FontAnonymousPro> font = std::make_shared<FontAnonymousPro>();
    return font;
}

} // namespace dv
