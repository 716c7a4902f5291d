/*
 * Derives a tile's flags from the number it is given and looks after its lists of actors and loot.
 * Removal goes by pointer identity and keeps the order of the rest.
 */
#include "world/Tile.h"

#include "data/Resources.h"

#include <algorithm>

namespace dv {

namespace {

bool listed(const std::optional<std::vector<int>>& list, int number) {
    return list && std::find(list->begin(), list->end(), number) != list->end();
}

template <class List, class T> void removeFirst(List& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == item; });
    if (it != list.end()) list.erase(it);
}

} // namespace

Tile::TileList Tile::stairsDownTiles;
Tile::TileList Tile::closedDoorTiles;

int Tile::setDataNum(int number) {
    MrlTile::setDataNum(number);
    // A missing list counts as empty, so a number set before the lists are filled blocks both
    // movement and sight.
    blocksMovement = !listed(data::Resources::walkableTiles, number);
    blocksView = !listed(data::Resources::seeThroughTiles, number);
    isStairs = listed(stairsDownTiles, number);
    isDoor = listed(closedDoorTiles, number);
    return number;
}

void Tile::removeActor(const Actor* actor) {
    removeFirst(actors, actor);
}

void Tile::removeLoot(const Loot* loot) {
    removeFirst(loots, loot);
}

void Tile::destroy() {
    actors.clear();
    loots.clear();
    level = nullptr;
    MrlTile::destroy();
}

} // namespace dv
