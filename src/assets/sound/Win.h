#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// The boss escapes through its portal at the end; the music has stopped.
class Win : public EmbeddedSound<Win> {
public:
    static constexpr const char* className = "dv.Win";
};

} // namespace dv
