/*
 * Builds a floor's tiles and search grid, keeps its monsters and loot, and turns held keys or the
 * pointer into tile offsets. A monster or item is held in up to three places, the floor list, its
 * tile's list and the screen, and enter and leave change them together. loadMap has to fill the
 * map before tiles are looked up; onAdd then shows the contents and aims the camera, and destroy
 * takes everything down, with the tile map last because the removals still look up tiles.
 */
#include "world/Level.h"

#include "analytics/AnalyticsLevel.h"
#include "data/Configuration.h"
#include "data/Registery.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlMouse.h"
#include "mirel/MrlState.h"
#include "platform/Tweener.h"
#include "world/GameObjectImpl.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace dv {

namespace {

mirel::MrlObjectPtr asObject(const std::shared_ptr<GameObject>& object) {
    return std::dynamic_pointer_cast<mirel::MrlObject>(object);
}

// Removes one entry at most: a duplicate stays, and a missing item changes nothing.
template <class List, class T> void eraseFirst(List& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

int sign(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

} // namespace

const std::array<mirel::MrlPoint, 8> Level::adjacent = {
    mirel::MrlPoint{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

Level::Level(int floorIndex, int tileWidth, int tileHeight)
    : MrlTilemap(tileWidth, tileHeight), index(floorIndex),
      analyticsLevel(std::make_unique<analytics::AnalyticsLevel>(this)) {
    startingIndex = 1;
    // Captures this, so the factory must not outlive the level. loadMap checks that the cells
    // really are of this type.
    tileClass = [this](int column, int row) {
        auto tile = std::make_shared<Tile>(column, row);
        tile->level = this;
        return tile;
    };
    generateFOVTileAngles();
}

// Defined here, where AnalyticsLevel is a complete type: the unique_ptr cannot delete it from the
// header's forward declaration.
Level::~Level() = default;

mirel::MrlTilemap& Level::loadMap(const mirel::MrlRect& frame, std::shared_ptr<mirel::MrlMapData> rows,
                                  const mirel::MrlImageClass& tileSheet,
                                  const mirel::MrlImageClass& decorationSheet, int tileWidth, int tileHeight,
                                  double scaleX, double scaleY) {
    MrlTilemap::loadMap(frame, std::move(rows), tileSheet, decorationSheet, tileWidth, tileHeight, scaleX,
                        scaleY);
    for (auto& row : _tiles) {
        for (auto& cell : row) {
            // This check is what lets getGameTile and isBlockingMovement use an unchecked
            // static_cast on each look-up.
            auto* tile = dynamic_cast<Tile*>(cell.get());
            if (!tile) throw std::runtime_error("Level: the tile class must make level tiles");
            tile->level = this;
            tile->setColor(0x000000);
        }
    }
    aStarNodes.clear();
    aStarNodes.reserve(static_cast<size_t>(widthInTiles) * static_cast<size_t>(heightInTiles));
    // Row by row, so the node of (tx, ty) sits at ty * widthInTiles + tx, the index updateWalkable
    // computes. The tiles have to be loaded first, since isWalkable reads them.
    for (int ty = 0; ty < heightInTiles; ++ty)
        for (int tx = 0; tx < widthInTiles; ++tx)
            aStarNodes.emplace_back(tx, ty, isWalkable(tx, ty));
    return *this;
}

Tile* Level::getGameTile(double tx, double ty) const {
    // The tile map's own rounding, without taking a reference per look-up.
    const double column = std::floor(tx + 0.5), row = std::floor(ty + 0.5);
    // Tested as doubles, before the casts to int, and phrased so that NaN fails too. A tx of 2.5
    // gives column 3, -0.4 gives column 0, and -0.6 gives -1 and so null.
    if (!(row >= 0 && row < heightInTiles && column >= 0 && column < widthInTiles)) return nullptr;
    return static_cast<Tile*>(tileAt(static_cast<int>(column), static_cast<int>(row)));
}

bool Level::isBlockingMovement(int tx, int ty, bool withActors) {
    auto* tile = static_cast<Tile*>(tileAt(tx, ty));
    if (!tile) return true;
    if (withActors && !tile->actors.empty()) return true;
    return tile->blocksMovement;
}

bool Level::isBlockingView(int tx, int ty) {
    const mirel::MrlTile* tile = tileAt(tx, ty);
    return !tile || tile->blocksView;
}

void Level::updateWalkable(int tx, int ty) {
    // The column needs its own test: on a map 10 wide, (3, 2) is node 23, but (10, 2) would give
    // 30, which belongs to (0, 3).
    if (tx < 0 || ty < 0 || tx >= widthInTiles || ty >= heightInTiles) return;
    const size_t at = static_cast<size_t>(ty) * static_cast<size_t>(widthInTiles) + static_cast<size_t>(tx);
    // The grid is empty until loadMap has run and again after destroy.
    if (at >= aStarNodes.size()) return;
    // Actors are left out on purpose of the flag: a creature standing on a tile does not make its
    // search node unwalkable.
    aStarNodes[at].walkable = !isBlockingMovement(tx, ty, false);
    aStarNodes[at].cost = 1;
}

void Level::addObject(mirel::MrlState* screen, const std::shared_ptr<GameObject>& object) {
    if (screen && object) screen->add(asObject(object));
}

// Enters an object in a floor list and in the list of its tile.
template <class Entry, class TileEntry>
void Level::enter(mirel::MrlState* screen, std::vector<Entry>& floorList,
                  std::vector<TileEntry> Tile::*tileList, const Entry& object) {
    if (!object) return;
    floorList.push_back(object);
    // An object without a position, or with one off the map, still enters the floor list and the
    // screen, just no tile list.
    if (const auto pos = object->getTilePos())
        if (Tile* tile = getGameTile(pos->x, pos->y)) (tile->*tileList).push_back(object);
    addObject(screen, object);
}

// Takes an object out of both lists and off the screen. The caller's
// pointer may be the list's own entry: the object is held until it has left
// everything.
template <class Entry, class TileEntry>
void Level::leave(mirel::MrlState* screen, std::vector<Entry>& floorList,
                  std::vector<TileEntry> Tile::*tileList, const Entry& object) {
    if (!object) return;
    const Entry held = object;
    eraseFirst(floorList, held);
    if (const auto pos = held->getTilePos()) {
        if (Tile* tile = getGameTile(pos->x, pos->y)) {
            auto& onTile = tile->*tileList;
            // Converted to the tile list's element type first (a Mob to its Actor part), so that
            // both sides of the comparison point at the same base object. No new shared_ptr is
            // made for it.
            const auto* raw = static_cast<const typename TileEntry::element_type*>(held.get());
            auto it = std::find_if(onTile.begin(), onTile.end(),
                                   [raw](const TileEntry& e) { return e.get() == raw; });
            if (it != onTile.end()) onTile.erase(it);
        }
    }
    if (screen) screen->remove(asObject(held));
}

void Level::addMobToLevel(mirel::MrlState* screen, const MobPtr& mob) {
    enter(screen, mobs, &Tile::actors, mob);
}

void Level::addLootToLevel(mirel::MrlState* screen, const LootPtr& loot) {
    enter(screen, loots, &Tile::loots, loot);
}

void Level::removeMobFromLevel(mirel::MrlState* screen, const MobPtr& mob) {
    leave(screen, mobs, &Tile::actors, mob);
}

void Level::removeLootFromLevel(mirel::MrlState* screen, const LootPtr& loot) {
    leave(screen, loots, &Tile::loots, loot);
}

void Level::addAllActors(mirel::MrlState* screen) {
    if (const auto player = hero(); player && startingLocation) {
        // setTilePos leaves the sprite where it is, so the pixel position is set separately. It
        // also works on the registry's current level, which has to be this floor for the hero to
        // land in its tile lists.
        const int tx = static_cast<int>(startingLocation->x), ty = static_cast<int>(startingLocation->y);
        player->setTilePos(tx, ty);
        const mirel::MrlPoint pixel = getPixelPositionOfTile(tx, ty);
        player->x = pixel.x;
        player->y = pixel.y;
        if (screen) screen->add(player);
    }
    // By index, each entry read afresh: adding may run code that changes the list.
    for (size_t i = 0; i < mobs.size(); ++i) {
        // A copy of the pointer keeps the monster alive and valid even if the list reallocates or
        // drops it during the call.
        const MobPtr mob = mobs[i];
        addObject(screen, mob);
    }
}

void Level::addAllLoots(mirel::MrlState* screen) {
    for (size_t i = 0; i < loots.size(); ++i) {
        const LootPtr loot = loots[i];
        addObject(screen, loot);
    }
}

void Level::removeAllActors(mirel::MrlState* screen) {
    if (const auto player = hero(); player && screen) screen->remove(player);
    // Always the last one: a removal may drop or add others.
    while (!mobs.empty()) {
        const MobPtr mob = mobs.back();
        // Popped before the removal, so each pass shortens the list even if an override of
        // removeMobFromLevel leaves it alone. The base's own search of the floor list then
        // normally finds nothing.
        mobs.pop_back();
        removeMobFromLevel(screen, mob);
        // Comes after the removal, which finds the tile through the position that destroy drops.
        mob->destroy();
    }
    // The swap gives back the vector's memory, which clear() would keep.
    std::vector<MobPtr>().swap(mobs);
}

void Level::removeAllLoots(mirel::MrlState* screen) {
    while (!loots.empty()) {
        // Same order as for the monsters: pop, remove while the position is still there, then
        // destroy.
        const LootPtr loot = loots.back();
        loots.pop_back();
        removeLootFromLevel(screen, loot);
        loot->destroy();
    }
    std::vector<LootPtr>().swap(loots);
}

void Level::removeAllDecorations(mirel::MrlState*) {
    for (auto& row : _tiles)
        for (auto& tile : row)
            if (tile) tile->decorationIndices.clear();
}

void Level::addDecoration(Tile&, mirel::MrlState*) {}

// A plain Level runs no turns; a floor that has them overrides this.
void Level::ticks(mirel::MrlState*, const ActorPtr&) {}

void Level::onAdd(mirel::MrlState* screen) {
    MrlTilemap::onAdd(screen);
    // Has to precede the camera set-up below, since it puts the hero at his starting pixel
    // position.
    addAllActors(screen);
    addAllLoots(screen);
    if (analyticsLevel) analyticsLevel->start();
    if (const auto frame = viewFrame()) {
        // The middle of the map view in whole pixels: edges at 100 and 401 add up to 501, and the
        // shift gives 250. Without a frame followCenter is left as it was.
        mirel::MrlGraphics::followCenter =
            mirel::MrlPoint(mirel::MrlUtil::floor(frame->getLeft() + frame->getRight()) >> 1,
                            mirel::MrlUtil::floor(frame->getTop() + frame->getBottom()) >> 1);
    }
    if (const auto player = hero()) mirel::MrlGraphics::follow(player, 15);
}

// Empties nothing of its own: the monster and loot lists last until destroy.
void Level::onRemove(mirel::MrlState* screen) {
    MrlTilemap::onRemove(screen);
}

// The objects go first, while the tiles they stand on still exist, and the base releases the map
// at the end. The screen may be null: the lists are emptied all the same.
void Level::destroy() {
    mirel::MrlState* screen = mirel::MrlGraphics::getState();
    // What the end of each fall cut short would do.
    for (const auto& weak : falling)
        if (const auto creature = weak.lock(); creature && !creature->dead) {
            if (screen) screen->remove(creature);
            creature->destroy();
        }
    std::vector<std::weak_ptr<mirel::MrlObject>>().swap(falling);
    removeAllActors(screen);
    removeAllLoots(screen);
    removeAllDecorations(screen);
    if (analyticsLevel) {
        analyticsLevel->destroy();
        analyticsLevel.reset();
    }
    startingLocation.reset();
    std::vector<AStarNode>().swap(aStarNodes);
    mirel::MrlGraphics::unfollow();
    mirel::MrlGraphics::followCenter.reset();
    platform::Tweener::shared().stopAll();
    std::vector<double>().swap(fovTileAngles);
    MrlTilemap::destroy();
}

// Null when there is no player or when it is not a GameObjectImpl, so callers test the result.
std::shared_ptr<GameObjectImpl> Level::hero() {
    return std::dynamic_pointer_cast<GameObjectImpl>(data::Registery::player);
}

std::optional<mirel::MrlPoint> Level::getTargetAccordingToKeyPress(const mirel::MrlPoint* originTile) {
    const auto& keys = mirel::MrlGraphics::keys;
    if (!keys) return std::nullopt;
    mirel::MrlPoint from;
    if (originTile) {
        from = *originTile;
    } else if (const auto player = hero(); player && player->getTilePos()) {
        from = *player->getTilePos();
    }
    int dx = 0, dy = 0;
    // Each compass lists its keys as up, left, down, right. Opposite keys do not cancel: down and
    // right are tested later and win, and a later compass overrides an earlier one.
    for (const auto& compass : data::Configuration::bindings.compasses) {
        if (keys->pressed(compass[0])) dy = -1;
        if (keys->pressed(compass[1])) dx = -1;
        if (keys->pressed(compass[2])) dy = 1;
        if (keys->pressed(compass[3])) dx = 1;
    }
    // Each axis is cut on its own, so a diagonal against the edge becomes a slide: up and left
    // held on row 0 gives (-1, 0).
    if (dy == -1 && from.y <= 0) dy = 0;
    if (dy == 1 && from.y >= heightInTiles - 1) dy = 0;
    if (dx == -1 && from.x <= 0) dx = 0;
    if (dx == 1 && from.x >= widthInTiles - 1) dx = 0;
    // A held wait key makes (0, 0) a valid answer, where no step would otherwise mean no input.
    // With a direction held as well, that direction is returned.
    for (const auto& wait : data::Configuration::bindings.waitkeys)
        if (keys->pressed(wait)) return mirel::MrlPoint(dx, dy);
    if (dx == 0 && dy == 0) return std::nullopt;
    return mirel::MrlPoint(dx, dy);
}

std::optional<mirel::MrlPoint> Level::getTargetAccordingToMousePosition(bool minor, bool strict) {
    std::optional<mirel::MrlPoint> offset = panelPointerOffset();
    if (!offset) {
        const auto player = hero();
        const auto& mouse = mirel::MrlGraphics::mouse;
        if (!player || !mouse) return std::nullopt;
        const double size = data::Configuration::zoomedTileSize();
        // The hero's x and y are his cell's corner, hence the half tile. With tiles of 32, a hero
        // at 320 and the pointer at 400, the offset is 80 / 32 - 0.5 = 2.
        offset = mirel::MrlPoint((mouse->x - player->x) / size - 0.5, (mouse->y - player->y) / size - 0.5);
    }
    const double dx = offset->x, dy = offset->y;
    const double ax = std::abs(dx), ay = std::abs(dy);
    // Both axes have to be within 0.85 tiles of the cell's centre to count as the hero's own tile,
    // so the zone reaches a little into the neighbours.
    if (ax < 0.85 && ay < 0.85) return mirel::MrlPoint(0, 0);
    // Picks the longer axis, or with minor the shorter: an offset of (2, 1) gives (1, 0), or (0,
    // 1) with minor. Equal lengths go vertical in both modes.
    const bool horizontal = minor ? ax < ay : ax > ay;
    if (minor && strict) {
        const double chosen = horizontal ? ax : ay, other = horizontal ? ay : ax;
        // Refuses a minor axis that is too weak beside the major one: (4, 1) gives none as 3.6 <
        // 4, while (3, 1) gives (0, 1). Without strict, an offset of (2, 0) yields (0, 0).
        if (3.6 * chosen < other) return std::nullopt;
    }
    if (horizontal) return mirel::MrlPoint(sign(dx), 0);
    return mirel::MrlPoint(0, sign(dy));
}

std::optional<mirel::MrlPoint> Level::getCursorTargetAccordingToKeyPress(const mirel::MrlPoint* originTile) {
    const auto& keys = mirel::MrlGraphics::keys;
    const auto player = hero();
    const auto actor = std::dynamic_pointer_cast<Actor>(player);
    if (keys && actor) {
        mirel::MrlPoint from;
        if (originTile)
            from = *originTile;
        else if (player->getTilePos())
            from = *player->getTilePos();
        // The first held key that matches decides the result, and the offset may be many tiles
        // long: from (5, 5) to an enemy on (8, 4) it is (3, -1).
        for (const auto& key : data::Configuration::bindings.nexttarget) {
            if (!keys->pressed(key)) continue;
            auto enemy = actor->getClosestEnemy(&from, true);
            if (!enemy || !enemy->getTilePos()) {
                // Nothing lies further out, so the choice wraps round to the nearest visible
                // enemy. If that one is on the origin tile already, there is no other target to
                // move to.
                enemy = actor->getClosestEnemy(nullptr, true);
                if (!enemy || !enemy->getTilePos() || enemy->getTilePos()->intEquals(from))
                    return std::nullopt;
            }
            const auto at = enemy->getTilePos();
            return mirel::MrlPoint(at->x - from.x, at->y - from.y);
        }
    }
    // Reached when no next-target key is held, and also without a keyboard or a hero that is an
    // Actor; a missing keyboard then gives none.
    return getTargetAccordingToKeyPress(originTile);
}

} // namespace dv
