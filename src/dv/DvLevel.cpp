// DvLevel: construction, palette, music and population of a floor.

#include "dv/DvLevel.h"

#include "assets/sound/BossTheme.h"
#include "assets/sound/MainThemeOne.h"
#include "assets/sound/MainThemeTwo.h"
#include "data/Configuration.h"
#include "data/Resources.h"
#include "dv/DvChest.h"
#include "dv/DvDecoration.h"
#include "dv/DvMobFactory.h"
#include "dv/DvSpellFactory.h"
#include "dv/DvTile.h"
#include "dv/GameView.h"
#include "dv/SpriteDecorations.h"
#include "generators/BSP.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "mirel/MrlUtil.h"
#include "mirel/MusicManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace dv {

// Shared by all floors and filled by ensureTileSheet on first need, so a reader that goes through
// neither paletteTile nor loadFloor has to allow for null.
std::shared_ptr<SpriteTiles> DvLevel::tiles;
std::shared_ptr<SpriteItems> DvLevel::itemSprites;

namespace {

// Cell values of the generator's output; every one is painted over in the
// floor's palette before the map is loaded.
constexpr int GEN_WALL = 9;
// drawOnGrid accepts this value alone, so the start and the stairs must be drawn before the grid
// is painted.
constexpr int GEN_FLOOR = 3;
constexpr int GEN_DOOR = 10;
constexpr int GEN_STAIRS = 2;
// The stairs lie at least 0.3 of the floor's width from the start.
constexpr double STAIRS_DISTANCE = 0.3 * 32;

// An unset list answers false, the same as a list that lacks the number.
bool listed(const std::optional<std::vector<int>>& list, int number) {
    return list && std::find(list->begin(), list->end(), number) != list->end();
}

// The start-up hands the level its tile sheet; floors built without the
// program's start-up (tests, tools) take the one shared sheet all the same.
void ensureTileSheet() {
    if (DvLevel::tiles) return;
    if (!SpriteTiles::instance) SpriteTiles::instance = std::make_shared<SpriteTiles>();
    DvLevel::tiles = SpriteTiles::instance;
}

} // namespace

// The tile factory captures this, and each tile it makes points back to this object, so a level
// must stay at its address for as long as its tiles live. The factory has to be in place before
// loadFloor makes the map.
DvLevel::DvLevel(int floorIndex, Unbuilt)
    : Level(floorIndex, data::Configuration::zoomedTileSize(), data::Configuration::zoomedTileSize()) {
    tileClass = [this](int column, int row) {
        auto tile = std::make_shared<DvTile>(column, row);
        tile->level = this;
        return tile;
    };
}

DvLevel::DvLevel(int floorIndex, bool populate) : DvLevel(floorIndex, Unbuilt{}) {
    build(populate);
}

// The start is taken as given, with no check that it lies on a floor cell. Unlike build, this
// leaves the tiles' visible flags as the map load set them.
DvLevel::DvLevel(int floorIndex, const mirel::MrlMapData& rows, const mirel::MrlPoint& start)
    : DvLevel(floorIndex, Unbuilt{}) {
    loadFloor(rows);
    startingLocation = start;
}

// Lays ground everywhere, then overwrites the outermost ring with wall. The start uses integer
// halves: a 32 by 32 hall is entered at 16, 16. Both sides must be at least 3, or the centre falls
// on the ring.
std::shared_ptr<DvLevel> DvLevel::hall(int floorIndex) {
    const int w = data::Configuration::getLevelWidth(floorIndex),
              h = data::Configuration::getLevelHeight(floorIndex);
    const int wall = paletteTile(floorIndex, "wall0"), ground = paletteTile(floorIndex, "floor0");
    mirel::MrlMapData rows(static_cast<size_t>(h), std::vector<int>(static_cast<size_t>(w), ground));
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (r == 0 || c == 0 || r == h - 1 || c == w - 1) rows[r][c] = wall;
    return std::make_shared<DvLevel>(floorIndex, rows, mirel::MrlPoint(w / 2, h / 2));
}

// Works by trial: each pass makes a fresh grid, and an Unplaceable thrown while choosing the start
// or stairs, or while populating, discards that pass and begins another. Other exceptions leave at
// once. After MAX_LAYOUTS failed passes the caller gets a plain std::runtime_error.
void DvLevel::build(bool populate) {
    ensureTileSheet();
    const int w = data::Configuration::getLevelWidth(index), h = data::Configuration::getLevelHeight(index);
    const int walls[3] = {paletteTile(index, "wall1"), paletteTile(index, "wall2"),
                          paletteTile(index, "wall3")};
    const int ground = paletteTile(index, "floor0"), door = paletteTile(index, "door_close"),
              down = paletteTile(index, "down");
    for (int layout = 0; layout < MAX_LAYOUTS; ++layout) {
        try {
            mirel::MrlMapData grid = BSP::getBSPMap(w, h, GEN_WALL, GEN_FLOOR, GEN_DOOR);
            const auto generatorFloor = [&](const mirel::MrlPoint& p) {
                return grid[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)] == GEN_FLOOR;
            };
            // The draws go over the grid while it holds only generator floor cells.
            const auto drawOnGrid = [&](const std::function<bool(const mirel::MrlPoint&)>& accept) {
                // Column and row are drawn in separate statements, which fixes their order; as two
                // arguments of one call their order would be unspecified. A cell that fails either
                // test costs one draw.
                for (int draw = 0; draw < MAX_CELL_DRAWS; ++draw) {
                    const int cx = mirel::MrlUtil::randomInt(w);
                    const int cy = mirel::MrlUtil::randomInt(h);
                    const mirel::MrlPoint cell(cx, cy);
                    if (generatorFloor(cell) && accept(cell)) return cell;
                }
                throw Unplaceable{};
            };
            const mirel::MrlPoint start = drawOnGrid([](const mirel::MrlPoint&) { return true; });
            // The last floor gets no stairs down, so its layout can fail here only for want of a
            // start.
            if (index < LAST_FLOOR) {
                // The limit comes to 9.6 tiles: with the start at 5, 5 the cell 14, 5 (distance 9)
                // is refused and 15, 5 (distance 10) is accepted. As the limit is above zero, the
                // stairs cannot land on the start itself.
                const mirel::MrlPoint stairs = drawOnGrid([&](const mirel::MrlPoint& p) {
                    return mirel::MrlUtil::distance(p, start) >= STAIRS_DISTANCE;
                });
                grid[static_cast<size_t>(stairs.y)][static_cast<size_t>(stairs.x)] = GEN_STAIRS;
            }
            // Each cell is read once and replaced in place, so a palette number that happens to
            // equal a generator code is not painted a second time.
            for (auto& row : grid) {
                for (int& cell : row) {
                    switch (cell) {
                    case GEN_WALL:
                        // The variant is drawn anew for each wall cell, so neighbouring walls can
                        // differ.
                        cell = walls[static_cast<size_t>(mirel::MrlUtil::randomInt(3))];
                        break;
                    case GEN_FLOOR:
                        cell = ground;
                        break;
                    case GEN_DOOR:
                        cell = door;
                        break;
                    case GEN_STAIRS:
                        cell = down;
                        break;
                    default:
                        break;
                    }
                }
            }
            // The map must be loaded before anything is placed, because drawFloorCell and
            // getGameTile read it. The start must be set before addMobs, because
            // isValidMobPosition refuses every tile while there is none.
            loadFloor(grid);
            startingLocation = start;
            markInvisible();
            if (populate) {
                // The order matters: addSpells avoids tiles that already hold loot, and addMobs
                // avoids tiles with loot or a creature. Placing monsters first would let chests
                // and spells land under them, since those two searches do not look at actors.
                addChests(CHESTS, start);
                addSpells(data::Configuration::spellsPerLevel);
                addMobs(MOBS);
            }
            return;
        } catch (const Unplaceable&) {
            // Whatever was placed before the failure is still in the level's lists and would
            // otherwise be carried into the next layout.
            clearPopulation();
        }
    }
    throw std::runtime_error("DvLevel: no layout of floor " + std::to_string(index) + " could be populated");
}

// Each entry is held by a local pointer and taken off its list before destroy runs, so the object
// outlives the call and the list no longer shows it.
void DvLevel::clearPopulation() {
    // The level is on no screen yet and its tiles go with the next map.
    while (!mobs.empty()) {
        const MobPtr mob = mobs.back();
        mobs.pop_back();
        mob->destroy();
    }
    while (!loots.empty()) {
        const LootPtr loot = loots.back();
        loots.pop_back();
        loot->destroy();
    }
    startingLocation.reset();
}

// The rows are copied, so the caller's grid stays its own and later changes to the map do not
// reach it. When the view has no frame to offer, the whole screen is used.
void DvLevel::loadFloor(const mirel::MrlMapData& rows) {
    ensureTileSheet();
    std::optional<mirel::MrlRect> frame = viewFrame();
    if (!frame) frame = mirel::MrlRect(0, 0, mirel::MrlGraphics::width, mirel::MrlGraphics::height);
    const double zoom = data::Configuration::zoom;
    const int size = data::Configuration::tileSize;
    loadMap(*frame, std::make_shared<mirel::MrlMapData>(rows), SpriteTiles::imageClass(),
            SpriteDecorations::imageClass(), size, size, zoom, zoom);
    // Built after loadMap because it works on this level's grid. The previous search is deleted
    // here, so no pointer to it may be kept across a load.
    aStar = std::make_unique<AStar>(*this);
}

// Floors 0 and 1 are blue, 2 and 3 green, 4 and 5 brown, and everything above red. A negative
// index also gives blue.
std::string DvLevel::paletteOf(int floorIndex) {
    if (floorIndex <= 1) return "blue";
    if (floorIndex <= 3) return "green";
    if (floorIndex <= 5) return "brown";
    return "red";
}

std::string DvLevel::getColor() const {
    return paletteOf(index);
}

// Joins palette and kind into the sheet's sprite name: floor 2 with "floor0" asks for
// "green_floor0". It makes the sheet when there is none, so it can be called before any level
// exists.
int DvLevel::paletteTile(int floorIndex, const std::string& kind) {
    ensureTileSheet();
    return tiles->getSpriteIndex(paletteOf(floorIndex) + "_" + kind);
}

// Floors without a case of their own start nothing, so a track already playing is left alone: the
// one begun on floor 0 is not replaced by entering floors 1 to 3.
void DvLevel::playMusicByIndex(int floorIndex) {
    switch (floorIndex) {
    case 0:
        mirel::MusicManager::play(MainThemeOne::soundClass());
        break;
    case 4:
        mirel::MusicManager::play(MainThemeTwo::soundClass());
        break;
    case LAST_FLOOR:
        mirel::MusicManager::play(BossTheme::soundClass());
        break;
    default:
        break;
    }
}

void DvLevel::startMusic() {
    playMusicByIndex(index);
}

// Changes only the drawing flag; the tile's visibility state is left as it was.
void DvLevel::markInvisible() {
    for (auto& row : _tiles)
        for (auto& tile : row)
            if (tile) tile->visible = false;
}

// Goes by the tile numbers in mapData, not by the tile objects. The row is checked first because
// the column limit is taken from that row's own length.
bool DvLevel::isFloorCell(int tx, int ty) const {
    if (!mapData || ty < 0 || tx < 0 || ty >= static_cast<int>(mapData->size())) return false;
    const auto& row = (*mapData)[static_cast<size_t>(ty)];
    if (tx >= static_cast<int>(row.size())) return false;
    return listed(SpriteTiles::walkableAndSeeThroughTiles, row[static_cast<size_t>(tx)]);
}

// The accept test runs only on floor cells, so a caller that counts its calls, as addChests does,
// does not count draws that hit walls. It throws Unplaceable after MAX_CELL_DRAWS draws instead of
// returning a poor cell.
mirel::MrlPoint DvLevel::drawFloorCell(const std::function<bool(const mirel::MrlPoint&)>& accept) {
    for (int draw = 0; draw < MAX_CELL_DRAWS; ++draw) {
        const int cx = mirel::MrlUtil::randomInt(widthInTiles);
        const int cy = mirel::MrlUtil::randomInt(heightInTiles);
        const mirel::MrlPoint cell(cx, cy);
        if (isFloorCell(cx, cy) && accept(cell)) return cell;
    }
    throw Unplaceable{};
}

// Counts loot of every kind, not just chests. The comparison is strict: loot exactly 5 away is
// outside a radius of 5. Loot without a tile position is left out.
int DvLevel::chestsNearby(const mirel::MrlPoint& tile, int radius) const {
    int count = 0;
    for (const auto& loot : loots)
        if (const auto at = loot->getTilePos(); at && mirel::MrlUtil::distance(*at, tile) < radius) ++count;
    return count;
}

// A tile off the map is refused, and so is every tile while the level has no start. The minimum
// itself is allowed: distance 5 passes a minimum of 5.
bool DvLevel::isValidMobPosition(const mirel::MrlPoint& tile, int minimum) const {
    const Tile* cell = getGameTile(tile.x, tile.y);
    if (!cell || !cell->actors.empty() || !cell->loots.empty()) return false;
    return startingLocation && mirel::MrlUtil::distance(tile, *startingLocation) >= minimum;
}

void DvLevel::addChests(int count, const mirel::MrlPoint& start) {
    for (int i = 0; i < count; ++i) {
        int tries = 0;
        const mirel::MrlPoint cell = drawFloorCell([&](const mirel::MrlPoint& p) {
            ++tries;
            // The spacing relaxes as candidates fail, counted afresh for each chest: the first 4
            // floor cells need no loot within 5, the next 6 none within 4, and from the 11th on a
            // radius of 1 rules out only a cell that already holds loot.
            const int radius = tries <= 4 ? 5 : tries <= 10 ? 4 : 1;
            return chestsNearby(p, radius) == 0 && !p.intEquals(start);
        });
        createAndaddChest(cell);
    }
}

// Only loot bars a cell here, so a spell may lie on the start.
void DvLevel::addSpells(int count) {
    for (int i = 0; i < count; ++i) {
        const mirel::MrlPoint cell = drawFloorCell([&](const mirel::MrlPoint& p) {
            const Tile* tile = getGameTile(p.x, p.y);
            return tile && tile->loots.empty();
        });
        createAndaddSpell(cell);
    }
}

void DvLevel::addMobs(int count) {
    for (int i = 0; i < count; ++i) {
        const mirel::MrlPoint cell =
            drawFloorCell([&](const mirel::MrlPoint& p) { return isValidMobPosition(p); });
        createAndaddMob(cell, index);
    }
}

void DvLevel::createAndaddChest(const mirel::MrlPoint& tile) {
    const mirel::MrlPoint pixel = getPixelPositionOfTile(tile.x, tile.y);
    addLootToLevel(nullptr, std::make_shared<DvChest>(pixel.x, pixel.y));
}

void DvLevel::createAndaddSpell(const mirel::MrlPoint& tile) {
    const mirel::MrlPoint pixel = getPixelPositionOfTile(tile.x, tile.y);
    // The factory may return nothing; that spell is then skipped without another draw, so the
    // count given to addSpells is an upper limit.
    if (auto spell = DvSpellFactory::newRandomSpell(pixel.x, pixel.y)) addLootToLevel(nullptr, spell);
}

DvMobPtr DvLevel::createAndaddMob(const mirel::MrlPoint& tile, int monsterLevel, bool addToScreen) {
    // On floor 3 this asks for level 3 nine times in ten and level 4 otherwise. The last floor can
    // likewise ask for one above its own index.
    const int asked = mirel::MrlUtil::random() < 0.1 ? monsterLevel + 1 : monsterLevel;
    const mirel::MrlPoint pixel = getPixelPositionOfTile(tile.x, tile.y);
    DvMobPtr mob = DvMobFactory::newMobFromLevel(pixel.x, pixel.y, asked);
    addMobToLevel(addToScreen ? mirel::MrlGraphics::getState() : nullptr, mob);
    return mob;
}

DvMobPtr DvLevel::createAndAddMirror(const mirel::MrlPoint& tile, int monsterLevel, bool addToScreen,
                                     const DvActorPtr& source) {
    const mirel::MrlPoint pixel = getPixelPositionOfTile(tile.x, tile.y);
    // The level is always raised by one, without the dice roll of createAndaddMob. The faction is
    // copied before the mirror enters the level, so it is never listed on the wrong side; without
    // a source it keeps the one it was made with.
    DvMobPtr mirror = DvMobFactory::newMobFromLevel(pixel.x, pixel.y, monsterLevel + 1, source);
    if (source) mirror->faction = source->faction;
    addMobToLevel(addToScreen ? mirel::MrlGraphics::getState() : nullptr, mirror);
    return mirror;
}

std::optional<mirel::MrlPoint> DvLevel::randomUnblockedTile(const mirel::MrlPoint& centre) {
    for (int attempt = 0; attempt < 13; ++attempt) {
        // With the centre column at 10 the sum runs from 4 to just under 17, giving columns 4 to
        // 16. The cast cuts toward zero, so next to the left or top edge a sum between -1 and 0
        // also becomes 0. Cells off the map yield no tile and use up an attempt.
        const int cx = static_cast<int>(centre.x + mirel::MrlUtil::random() * 13 - 6);
        const int cy = static_cast<int>(centre.y + mirel::MrlUtil::random() * 11 - 5);
        const mirel::MrlTile* tile = tileAt(cx, cy);
        if (!tile || !(tile->visibility == mirel::Visibility::IN_SIGHT)) continue;
        if (!isBlockingMovement(cx, cy, true)) return mirel::MrlPoint(cx, cy);
    }
    return std::nullopt;
}

void DvLevel::protectRespawnPoint() {
    if (!startingLocation) return;
    mirel::MrlState* screen = mirel::MrlGraphics::getState();
    // By index, each entry held: moving changes only the tiles' lists.
    for (size_t i = 0; i < mobs.size(); ++i) {
        const auto mob = std::dynamic_pointer_cast<DvMob>(mobs[i]);
        if (!mob) continue;
        // Reset before the distance test, so monsters far from the start forget the hero as well.
        mob->aware = 0;
        const auto at = mob->getTilePos();
        if (!at || mirel::MrlUtil::distance(*at, *startingLocation) >= 5) continue;
        mirel::MrlPoint to;
        try {
            // The search uses the same limit of 5 as the test above, so a moved monster ends
            // outside the zone being cleared.
            to = drawFloorCell([&](const mirel::MrlPoint& p) { return isValidMobPosition(p); });
        } catch (const Unplaceable&) {
            // No room away from the start: it stays where it is.
            continue;
        }
        mob->setTilePos(static_cast<int>(to.x), static_cast<int>(to.y));
        const mirel::MrlPoint pixel = getPixelPositionOfTile(to.x, to.y);
        mob->moveToPixel(screen, pixel.x, pixel.y);
    }
}

void DvLevel::addDecoration(Tile& tile, mirel::MrlState* screen) {
    Level::addDecoration(tile, screen);
    const int number = tile.getDataNum();
    // Doors, open or closed, and down stairs keep only what the base class gave them.
    if (listed(data::Resources::doors, number) || listed(SpriteTiles::doors, number) ||
        listed(SpriteTiles::openDoors, number) || listed(data::Resources::stairsDown, number))
        return;
    const bool floor = listed(SpriteTiles::walkableAndSeeThroughTiles, number);
    // Appended after any index the tile already has, while mapRecord stores only the first one.
    tile.decorationIndices.push_back(floor ? DvDecoration::randomFloorIndex()
                                           : DvDecoration::randomWallIndex());
    tile.dirty = true;
    // Each call lifts the tile's loot by one step, so the step is repeated if the tile is
    // decorated again.
    for (size_t i = 0; i < tile.loots.size(); ++i)
        if (const auto object = std::dynamic_pointer_cast<mirel::MrlObject>(tile.loots[i]))
            object->zIndex = object->zIndex + 1;
}

void DvLevel::foundStairs(bool sensed) {
    Level::foundStairs(sensed);
    if (sensed) return;
    // The late text needs more than 0.8 of the floor explored; exactly 0.8 still gives the
    // ordinary one.
    const char* key = getExplorationProgress() > 0.8 ? "NOTIFY_LATE_STAIRS" : "NOTIFY_STAIRS";
    GameView::current().showTextNotification(data::Resources::getString(key), 0xFCF8F8);
}

std::optional<mirel::MrlRect> DvLevel::viewFrame() const {
    return GameView::current().mapFrame();
}

std::optional<mirel::MrlPoint> DvLevel::panelPointerOffset() const {
    return GameView::current().mapPanelPointerOffset();
}

} // namespace dv
