#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// The hero's blow lands.
class EnemyHit : public EmbeddedSound<EnemyHit> {
public:
    static constexpr const char* className = "dv.EnemyHit";
};

} // namespace dv
