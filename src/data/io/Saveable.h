#pragma once

#include "data/io/SaveGameIO.h"

namespace data::io {

// What writes its part of a save (the level, the hero): appends its blocks
// through startBlock, writeInt and writeString only, without starting or
// completing the write.
class Saveable {
public:
    virtual ~Saveable() = default;
    virtual void save(SaveGameIO& io) = 0;
};

} // namespace data::io
