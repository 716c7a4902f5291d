#pragma once

#include "data/io/SaveGameIO.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"

#include <optional>
#include <string>

namespace dv {

// Reads a whole save into its records and checks every value the game would
// use, building nothing: the floor's cells, the start, the chests, items and
// monsters and the hero, their tiles inside the map on walkable cells, and
// every record against the tables. The title menu asks it before it offers
// to resume; a resume reads the save through it once and then applies the
// records.
class DvSaveCheck {
public:
    // A whole save as values: the floor's records, then the hero's.
    struct Save {
        DvLevel::Record floor;
        DvPlayer::Record hero;

        // The blocks in their reading order: chests before items.
        void write(data::io::SaveGameIO& io) const;
    };

    // Every record of the save from the stream's start, the hero's bag for
    // the hero's slots; throws DvSaveError with the reason the save is
    // refused. The stream's positions are left anywhere.
    static Save read(data::io::SaveGameIO& io);
    // None when the save would load; otherwise the reason it is refused.
    static std::optional<std::string> check(data::io::SaveGameIO& io);
    // Whether the store holds a save that would load; a refusal is logged,
    // the save left as it is and its record copied beside the store, since
    // the next save writes over it.
    static bool hasLoadableSave();
};

} // namespace dv
