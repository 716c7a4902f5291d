#pragma once

#include "world/Tile.h"

namespace dv {

// The cell of every floor: hidden until the hero first sees or senses it.
class DvTile : public Tile {
public:
    DvTile(int column, int row) : Tile(column, row) { visible = false; }
};

} // namespace dv
