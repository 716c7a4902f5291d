#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// The title splash: the fortress gate booms shut.
class FortressGate : public EmbeddedSound<FortressGate> {
public:
    static constexpr const char* className = "dv.FortressGate";
};

} // namespace dv
