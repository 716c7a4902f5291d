#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// The victory loop; carried, though no screen plays it.
class WinTheme : public EmbeddedSound<WinTheme> {
public:
    static constexpr const char* className = "dv.WinTheme";
};

} // namespace dv
