#pragma once

#include "platform/Font.h"

#include <memory>

namespace dv {

// The bold text font.
// Text fields select it by fontName() "FontAnonymousProB".
class FontAnonymousProB : public platform::Font {
public:
    // The one instance, made on first use (start-up makes the fonts in the
    // order FontDungeon, FontAnonymousPro, FontAnonymousProB).
    static const std::shared_ptr<FontAnonymousProB>& instance();
    FontAnonymousProB();
};

} // namespace dv
