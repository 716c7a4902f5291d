#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// A found spell goes onto the belt; also a potion drunk.
class SpellEquipped : public EmbeddedSound<SpellEquipped> {
public:
    static constexpr const char* className = "dv.SpellEquipped";
};

} // namespace dv
