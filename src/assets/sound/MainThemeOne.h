#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// Starts when the first floor begins.
class MainThemeOne : public EmbeddedSound<MainThemeOne> {
public:
    static constexpr const char* className = "dv.MainThemeOne";
};

} // namespace dv
