#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// A menu highlight moves.
class MenuItemMouseOver : public EmbeddedSound<MenuItemMouseOver> {
public:
    static constexpr const char* className = "dv.MenuItemMouseOver";
};

} // namespace dv
