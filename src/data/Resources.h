#pragma once

#include "data/StatsFile.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The table registry, text lookup and the tile-number lists that the level
// code consults. Static members only.
class Resources {
public:
    using TileList = std::optional<std::vector<int>>;

    static std::map<std::string, std::shared_ptr<StatsFile>, std::less<>> statsFiles;

    // Absent until the tile sheet is first built; each holds tile numbers.
    static TileList walkableTiles;
    static TileList seeThroughTiles;
    static TileList walkableAndSeeThroughTiles;
    static TileList solidAndBlockingTiles;
    static TileList doors;
    static TileList stairsDown;

    // Display text of a key from "strings.txt", or from "descriptions.txt"
    // when fromDescriptions is set. A key's "MOBILE_" row wins over its plain
    // row; a key with neither reads "???". Backslash-n pairs become line feeds.
    static std::string getString(std::string_view key, bool fromDescriptions = false);

    static std::shared_ptr<StatsFile> getStatsFile(std::string_view name);

    // Empties the registry and drops the tile lists (test fixtures).
    static void reset();
};

} // namespace data
