#pragma once

#include "assets/sound/EmbeddedSound.h"

namespace dv {

// Carried, though nothing plays it.
class ItemEquipped : public EmbeddedSound<ItemEquipped> {
public:
    static constexpr const char* className = "dv.ItemEquipped";
};

} // namespace dv
