#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// The hero's last life is gone; the music has stopped.
class Lose : public EmbeddedSound<Lose> {
public:
    static constexpr const char* className = "dv.Lose";
};

} // namespace dv
