#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// An item is picked up or sold.
class Pickup : public EmbeddedSound<Pickup> {
public:
    static constexpr const char* className = "dv.Pickup";
};

} // namespace dv
