#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// The hero's blow misses or does no harm.
class EnemyMiss : public EmbeddedSound<EnemyMiss> {
public:
    static constexpr const char* className = "dv.EnemyMiss";
};

} // namespace dv
