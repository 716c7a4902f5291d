#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// Loops under the title menu and the in-game menu.
class MenuTheme : public EmbeddedSound<MenuTheme> {
public:
    static constexpr const char* className = "dv.MenuTheme";
};

} // namespace dv
