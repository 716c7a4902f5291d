#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// A spell is cast, by the hero or a monster.
class SpellCast : public EmbeddedSound<SpellCast> {
public:
    static constexpr const char* className = "dv.SpellCast";
};

} // namespace dv
