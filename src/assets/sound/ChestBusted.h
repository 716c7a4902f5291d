#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// The hero breaks a chest open.
class ChestBusted : public EmbeddedSound<ChestBusted> {
public:
    static constexpr const char* className = "dv.ChestBusted";
};

} // namespace dv
