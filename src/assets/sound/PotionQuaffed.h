#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// Carried, though nothing plays it.
class PotionQuaffed : public EmbeddedSound<PotionQuaffed> {
public:
    static constexpr const char* className = "dv.PotionQuaffed";
};

} // namespace dv
