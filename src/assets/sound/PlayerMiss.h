#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// A monster's blow misses or does no harm.
class PlayerMiss : public EmbeddedSound<PlayerMiss> {
public:
    static constexpr const char* className = "dv.PlayerMiss";
};

} // namespace dv
