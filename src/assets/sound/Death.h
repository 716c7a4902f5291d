#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// The hero falls and comes back with a spare life.
class Death : public EmbeddedSound<Death> {
public:
    static constexpr const char* className = "dv.Death";
};

} // namespace dv
