#pragma once

#include "data/io/Saveable.h"

namespace data {

// What the data layer uses of the hero; the game's hero class derives from
// it. Its save writes the one "Player" block.
class GamePlayer : public io::Saveable {};

} // namespace data
