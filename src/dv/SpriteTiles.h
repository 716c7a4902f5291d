#pragma once

#include "mirel/MrlImageClass.h"
#include "mirel/MrlSpriteSheet.h"
#include "world/Tile.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dv {

// The tile sheet: four colour sets of eleven frames, numbered from 1; a map
// cell's tile number is its frame number. It also owns the tile-class lists
// that decide which tiles block movement and sight.
class SpriteTiles : public mirel::MrlSpriteSheet {
public:
    using TileList = std::optional<std::vector<int>>;

    // Rows "red", "blue", "brown", "green", each: up, down, floor0, floor1,
    // wall0 to wall4, door_close, door_open ("red_up", "green_door_open").
    static const std::vector<std::vector<std::string>>& tileNames();
    // The picture: 16 x 16 tiles, eleven a row, tile number n in the n-th cell.
    static const mirel::MrlImageClass& imageClass();

    // Tile numbers, built by the first construction.
    static TileList solidAndBlockingTiles;
    static TileList walkableAndSeeThroughTiles;
    // The floor's tiles read these two (Tile::stairsDownTiles and
    // Tile::closedDoorTiles); the names here are the same lists.
    static TileList& stairsDown;
    // Closed doors only; the open ones are in openDoors.
    static TileList& doors;
    static TileList openDoors;

    // The one sheet used for name lookups, made at start-up.
    static std::shared_ptr<SpriteTiles> instance;

    // The first construction of a run also appends the lists to those of
    // data::Resources; later ones append nothing. The picture may be absent
    // where only the numbering is needed.
    explicit SpriteTiles(platform::BitmapPtr pixels = nullptr);

    // Forgets the lists, the instance and the first construction (test fixtures).
    static void resetStatics();

private:
    static bool inited;
    std::vector<int> indexesOf(const std::vector<std::string>& kinds) const;
};

} // namespace dv
