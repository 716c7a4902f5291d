#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// A pickup is refused: the bag is full.
class PotionEquipped : public EmbeddedSound<PotionEquipped> {
public:
    static constexpr const char* className = "dv.PotionEquipped";
};

} // namespace dv
