#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// Starts when the fifth floor begins.
class MainThemeTwo : public EmbeddedSound<MainThemeTwo> {
public:
    static constexpr const char* className = "dv.MainThemeTwo";
};

} // namespace dv
