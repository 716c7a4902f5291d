#pragma once

#include "world/GameObject.h"

namespace dv {

// What can lie on a floor tile: items, spells, chests.
class Loot : public virtual GameObject {
public:
    Loot* asLoot() override { return this; }
};

using LootPtr = std::shared_ptr<Loot>;

} // namespace dv
