#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// A monster's blow lands.
class PlayerHit : public EmbeddedSound<PlayerHit> {
public:
    static constexpr const char* className = "dv.PlayerHit";
};

} // namespace dv
