#pragma once

#include "platform/Font.h"

#include <memory>

namespace dv {

// The display font: the engine's default face, also used for story texts and the HUD's menu label.
// Text fields select it by fontName() "FontDungeon".
class FontDungeon : public platform::Font {
public:
    // The one instance, made on first use (start-up makes the fonts in the
    // order FontDungeon, FontAnonymousPro, FontAnonymousProB).
    static const std::shared_ptr<FontDungeon>& instance();
    FontDungeon();
};

} // namespace dv
