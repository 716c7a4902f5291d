#pragma once

#include "data/io/SaveGameIO.h"

#include <optional>
#include <string>

namespace dv {

// Reads a whole save and checks every value the loaders would use, building
// nothing of the game: the floor's cells, the start, the chests, items and
// monsters and the hero, their tiles inside the map on walkable cells, and
// every record against the tables. The title menu asks it before it offers
// to resume; the floor's loader asks it before it changes anything.
class DvSaveCheck {
public:
    // Cells per side of a saved floor, whatever the settings say.
    static constexpr int SIZE = 32;
    static constexpr int MAX_TILE = 44;
    static constexpr int MAX_DECORATION = 41;

    // None when the save would load; otherwise the reason it is refused.
    // The stream's positions are left anywhere.
    static std::optional<std::string> check(data::io::SaveGameIO& io);
    // Whether the store holds a save that would load; a refusal is logged,
    // the save left as it is and its record copied beside the store, since
    // the next save writes over it.
    static bool hasLoadableSave();
};

} // namespace dv
