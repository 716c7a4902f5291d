#pragma once

#include "platform/Font.h"

#include <memory>

namespace dv {

// The text font for labels, values, tooltips and notifications.
// Text fields select it by fontName() "FontAnonymousPro".
class FontAnonymousPro : public platform::Font {
public:
    // The one instance, made on first use (start-up makes the fonts in the
    // order FontDungeon, FontAnonymousPro, FontAnonymousProB).
    static const std::shared_ptr<FontAnonymousPro>& instance();
    FontAnonymousPro();
};

} // namespace dv
