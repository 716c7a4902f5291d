#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// A menu entry or a panel button is chosen.
class MenuItemClick : public EmbeddedSound<MenuItemClick> {
public:
    static constexpr const char* className = "dv.MenuItemClick";
};

} // namespace dv
