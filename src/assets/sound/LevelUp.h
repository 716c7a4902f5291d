#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// The hero gains an experience level.
class LevelUp : public EmbeddedSound<LevelUp> {
public:
    static constexpr const char* className = "dv.LevelUp";
};

} // namespace dv
