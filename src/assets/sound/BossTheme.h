#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// Starts when the last floor begins.
class BossTheme : public EmbeddedSound<BossTheme> {
public:
    static constexpr const char* className = "dv.BossTheme";
};

} // namespace dv
