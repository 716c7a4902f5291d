#pragma once

#include "data/io/Saveable.h"

namespace data {

// What the data layer uses of a dungeon level; the game's level class
// derives from it.
class GameLevel : public io::Saveable {
public:
    // Floor index: 0 for the first floor, 7 for the last.
    virtual int getIndex() const = 0;
};

} // namespace data
