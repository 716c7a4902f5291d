/*
 * Turns frame names into tile numbers and groups the numbers by how a tile behaves. The
 * constructor looks the names up through the base sheet, fills those static lists that are still
 * unset, and in the first construction appends them to the lists of data::Resources. The lists and
 * the inited flag are shared by every sheet, so a later construction changes nothing until
 * resetStatics() has run.
 */
#include "dv/SpriteTiles.h"

#include "assets/pictures/EmbeddedPicture.h"
#include "data/Resources.h"

namespace dv {

namespace {

// The order of the picture's rows, and so part of the numbering: each colour set adds 11, which
// makes red_down 2 and blue_down 13.
const std::vector<std::string> palettes = {"red", "blue", "brown", "green"};

// Makes an unset list first. Numbers already in the list stay, and duplicates are not filtered
// out.
void append(data::Resources::TileList& to, const std::vector<int>& numbers) {
    if (!to) to.emplace();
    to->insert(to->end(), numbers.begin(), numbers.end());
}

} // namespace

SpriteTiles::TileList SpriteTiles::solidAndBlockingTiles;
SpriteTiles::TileList SpriteTiles::walkableAndSeeThroughTiles;
// A reference, not a copy: filling or resetting it changes the list that Tile reads. The same
// holds for doors below.
SpriteTiles::TileList& SpriteTiles::stairsDown = Tile::stairsDownTiles;
SpriteTiles::TileList& SpriteTiles::doors = Tile::closedDoorTiles;
SpriteTiles::TileList SpriteTiles::openDoors;
std::shared_ptr<SpriteTiles> SpriteTiles::instance;
bool SpriteTiles::inited = false;

const std::vector<std::vector<std::string>>& SpriteTiles::tileNames() {
    static const std::vector<std::vector<std::string>> rows = [] {
        const std::vector<std::string> kinds = {"up",    "down",  "floor0", "floor1",     "wall0",    "wall1",
                                                "wall2", "wall3", "wall4",  "door_close", "door_open"};
        std::vector<std::vector<std::string>> out;
        for (const std::string& palette : palettes) {
            std::vector<std::string> row;
            for (const std::string& kind : kinds)
                row.push_back(palette + "_" + kind);
            out.push_back(std::move(row));
        }
        return out;
    }();
    return rows;
}

const mirel::MrlImageClass& SpriteTiles::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.SpriteTiles", art_SpriteTiles);
    return c;
}

SpriteTiles::SpriteTiles(platform::BitmapPtr pixels)
    : mirel::MrlSpriteSheet(std::move(pixels), tileNames(), 1) {
    // The blocking tiles run colour set by colour set, the others kind by kind.
    if (!solidAndBlockingTiles) {
        // Gives 5 to 10 for red, 16 to 21 for blue, 27 to 32 for brown and 38 to 43 for green.
        solidAndBlockingTiles.emplace();
        for (const std::string& palette : palettes)
            for (const char* kind : {"wall0", "wall1", "wall2", "wall3", "wall4", "door_close"})
                solidAndBlockingTiles->push_back(getSpriteIndex(palette + "_" + kind));
    }
    if (!walkableAndSeeThroughTiles)
        walkableAndSeeThroughTiles = indexesOf({"floor0", "floor1", "down", "door_open"});
    if (!stairsDown) stairsDown = indexesOf({"down"});
    if (!doors) doors = indexesOf({"door_close"});
    if (!openDoors) openDoors = indexesOf({"door_open"});

    // Without this stop a second sheet would append the same numbers to data::Resources again.
    if (inited) return;
    inited = true;
    append(data::Resources::walkableTiles, *walkableAndSeeThroughTiles);
    append(data::Resources::seeThroughTiles, *walkableAndSeeThroughTiles);
    append(data::Resources::walkableAndSeeThroughTiles, *walkableAndSeeThroughTiles);
    append(data::Resources::solidAndBlockingTiles, *solidAndBlockingTiles);
    append(data::Resources::doors, *doors);
    // The shared door list takes the open doors too, unlike doors in this class: 10, 21, 32, 43,
    // then 11, 22, 33, 44.
    append(data::Resources::doors, *openDoors);
    append(data::Resources::stairsDown, *stairsDown);
}

// The kind is the outer loop and the colour the inner one: floor0 and floor1 give 3, 14, 25, 36,
// then 4, 15, 26, 37.
std::vector<int> SpriteTiles::indexesOf(const std::vector<std::string>& kinds) const {
    std::vector<int> out;
    for (const std::string& kind : kinds)
        for (const std::string& palette : palettes)
            out.push_back(getSpriteIndex(palette + "_" + kind));
    return out;
}

// The lists of data::Resources keep what was appended to them; with inited false, the next
// construction appends again.
void SpriteTiles::resetStatics() {
    solidAndBlockingTiles.reset();
    walkableAndSeeThroughTiles.reset();
    stairsDown.reset();
    doors.reset();
    openDoors.reset();
    instance.reset();
    inited = false;
}

} // namespace dv
