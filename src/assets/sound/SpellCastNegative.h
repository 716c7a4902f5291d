#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// Follows a monster's cast: a threat.
class SpellCastNegative : public EmbeddedSound<SpellCastNegative> {
public:
    static constexpr const char* className = "dv.SpellCastNegative";
};

} // namespace dv
