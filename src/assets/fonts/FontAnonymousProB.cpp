/*
 * Ties the bold font's name to its own file and makes the shared instance once, on first request.
 */
#include "assets/fonts/FontAnonymousProB.h"

namespace dv {

FontAnonymousProB::FontAnonymousProB() : platform::Font("FontAnonymousProB", "AnonymousPro-Bold.ttf") {}

const std::shared_ptr<FontAnonymousProB>& FontAnonymousProB::instance() {
    static const std::shared_ptr<FontAnonymousProB> font = std::make_shared<FontAnonymousProB>();
    return font;
}

} // namespace dv
