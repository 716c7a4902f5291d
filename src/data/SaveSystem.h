#pragma once

#include "data/io/SaveGameIO.h"
#include "data/io/Saveable.h"

#include <memory>

namespace data {

// The entry point of the one saved game.
class SaveSystem {
public:
    // Writes the level, then the hero, through one new stream and stores the
    // save whole. Returns false, leaving the previous save untouched, when
    // either is missing, a writer throws, or the store refuses the save.
    static bool save(io::Saveable* level, io::Saveable* player);
    // The same for the running game: the current level of the registry and its hero.
    static bool save();
    // A new stream with both positions at 0, for loading, the save-present
    // test and clearing.
    static std::shared_ptr<io::SaveGameIO> getLoadIO();
};

} // namespace data
