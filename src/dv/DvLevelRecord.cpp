// DvLevel: the "Map" record, the floor's records in their reading order, the
// saving and loading of a floor, and the teardown.

#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/io/SaveGameIO.h"
#include "dv/DvChest.h"
#include "dv/DvItem.h"
#include "dv/DvLevel.h"
#include "dv/DvRecordReader.h"
#include "dv/DvSaveError.h"
#include "dv/DvWorld.h"
#include "mirel/MrlGraphics.h"

#include <algorithm>

namespace dv {

namespace {

// 32 by 32 gives 1024 cells, which take 3072 integers in the block.
constexpr int CELLS = DvLevel::MapRecord::SIZE * DvLevel::MapRecord::SIZE;

// The paletteTile call is made for its side effect of creating the sheet; its result is dropped.
// If the list is still unset afterwards, no number counts as walkable.
bool walkable(int number) {
    // The walkable list comes with the tile sheet's palettes.
    if (!DvLevel::tiles) DvLevel::paletteTile(0, "floor0");
    const auto& list = data::Resources::walkableTiles;
    return list && std::find(list->begin(), list->end(), number) != list->end();
}

} // namespace

// The inverse of sightOfCode. Any state not named here is written as 0, which reads back as
// UNSEEN. A new code needs a change in both functions and in the range MapRecord::read allows.
int DvLevel::sightCode(const mirel::Visibility& visibility) {
    if (visibility == mirel::Visibility::SENSED) return 1;
    if (visibility == mirel::Visibility::SEEN) return 2;
    if (visibility == mirel::Visibility::IN_SIGHT) return 3;
    return 0;
}

// Points at the shared constants, so the caller must not delete the result. Codes outside 0 to 3
// give null.
const mirel::Visibility* DvLevel::sightOfCode(int code) {
    switch (code) {
    case 0:
        return &mirel::Visibility::UNSEEN;
    case 1:
        return &mirel::Visibility::SENSED;
    case 2:
        return &mirel::Visibility::SEEN;
    case 3:
        return &mirel::Visibility::IN_SIGHT;
    default:
        return nullptr;
    }
}

void DvLevel::MapRecord::write(data::io::SaveGameIO& io) const {
    io.startBlock("Map");
    // In one piece: the block is most of a save's integers.
    std::vector<int32_t> values{index, startX, startY};
    // Three header values plus three per cell: a full floor comes to 3 + 3 * 1024 = 3075 integers.
    // The order within each triple must match MapRecord::read.
    values.reserve(3 + 3 * cells.size());
    for (const Cell& cell : cells)
        values.insert(values.end(), {cell.tile, cell.decoration, cell.sight});
    io.writeInts(values.data(), values.size());
}

DvLevel::MapRecord DvLevel::MapRecord::read(data::io::SaveGameIO& io) {
    using R = DvRecordReader;
    MapRecord r;
    r.index = R::readInt(io, "floor index", 0, LAST_FLOOR);
    r.startX = R::readInt(io, "start x", 0, SIZE - 1);
    r.startY = R::readInt(io, "start y", 0, SIZE - 1);
    // Checked once the three header values are consumed, when 3072 integers must remain. A shorter
    // block would otherwise let the cell loop run on into the next one, and a longer one would be
    // cut without notice.
    if (io.intsBeforeNextBlock() != 3 * CELLS)
        throw DvSaveError("The saved floor does not hold exactly its 1024 cells.");
    r.cells.resize(CELLS);
    for (Cell& cell : r.cells) {
        cell.tile = R::readInt(io, "tile number", 1, MAX_TILE);
        cell.decoration = R::readInt(io, "decoration", -1, MAX_DECORATION);
        cell.sight = R::readInt(io, "sight code", 0, 3);
    }
    // Has to wait until the cells are filled, since the walkable test looks the start up in them.
    r.requireWalkable(r.startX, r.startY, "start");
    return r;
}

// The range test comes before the index is formed: column 33 of row 0 would otherwise pass as
// column 1 of row 1. Cells lie row by row, so 5, 2 is number 2 * 32 + 5 = 69. A record with too
// few cells is refused as not walkable.
void DvLevel::MapRecord::requireWalkable(int tx, int ty, const std::string& what) const {
    const std::string at = std::to_string(tx) + ", " + std::to_string(ty) + ".";
    if (tx < 0 || ty < 0 || tx >= SIZE || ty >= SIZE)
        throw DvSaveError("The saved " + what + " stands outside the floor, at " + at);
    const size_t n = static_cast<size_t>(ty * SIZE + tx);
    if (n >= cells.size() || !walkable(cells[n].tile))
        throw DvSaveError("The saved " + what + " stands on a cell that is not walkable, at " + at);
}

void DvLevel::Record::write(data::io::SaveGameIO& io) const {
    map.write(io);
    for (const auto& chest : chests)
        chest.write(io);
    for (const auto& item : items)
        item.write(io, true);
    for (const auto& mob : mobs)
        mob.write(io);
}

// Fills a separate record and touches no level, so a throw at any point leaves the current floor
// as it was. The map is read first because each chest, item and monster is checked against its
// cells.
DvLevel::Record DvLevel::Record::read(data::io::SaveGameIO& io) {
    Record r;
    if (io.seekToBlock("Map") < 0) throw DvSaveError("The save holds no floor.");
    r.map = MapRecord::read(io);
    // Each search continues from the last block found and ends on a negative result. Going by name
    // gathers the chests together even where save wrote them mixed with other loot.
    for (int at = io.seekToBlock("Chest"); at >= 0; at = io.seekToBlock("Chest", at)) {
        r.chests.push_back(DvChest::Record::read(io));
        r.map.requireWalkable(r.chests.back().tileX, r.chests.back().tileY, "chest");
    }
    for (int at = io.seekToBlock("Item"); at >= 0; at = io.seekToBlock("Item", at)) {
        r.items.push_back(DvItem::Record::read(io));
        r.map.requireWalkable(r.items.back().tileX, r.items.back().tileY, "item " + r.items.back().id);
    }
    for (int at = io.seekToBlock("Mob"); at >= 0; at = io.seekToBlock("Mob", at)) {
        r.mobs.push_back(DvMob::Record::read(io));
        r.map.requireWalkable(r.mobs.back().tileX, r.mobs.back().tileY, "monster " + r.mobs.back().typeName);
    }
    return r;
}

DvLevel::MapRecord DvLevel::mapRecord() const {
    MapRecord r;
    r.index = index;
    // A floor without a start is recorded with 0, 0.
    r.startX = startingLocation ? static_cast<int>(startingLocation->x) : 0;
    r.startY = startingLocation ? static_cast<int>(startingLocation->y) : 0;
    const int w = data::Configuration::getLevelWidth(index), h = data::Configuration::getLevelHeight(index);
    r.cells.reserve(static_cast<size_t>(w * h));
    for (int cy = 0; cy < h; ++cy) {
        for (int cx = 0; cx < w; ++cx) {
            const mirel::MrlTile* tile = tileAt(cx, cy);
            if (!tile)
                throw DvSaveError("The floor has no cell at " + std::to_string(cx) + ", " +
                                  std::to_string(cy));
            // Only the first decoration of a tile is kept, with -1 for none; further ones are not
            // saved.
            r.cells.push_back(MapRecord::Cell{
                tile->getDataNum(), tile->decorationIndices.empty() ? -1 : tile->decorationIndices.front(),
                sightCode(tile->visibility)});
        }
    }
    return r;
}

void DvLevel::save(data::io::SaveGameIO& io) {
    // The map record is complete before its first value is written, so a missing cell throws
    // before this floor has put anything into the stream.
    mapRecord().write(io);
    for (const auto& loot : loots)
        if (const auto item = std::dynamic_pointer_cast<DvItem>(loot)) item->save(io, true);
    for (const auto& mob : mobs)
        if (const auto monster = std::dynamic_pointer_cast<DvMob>(mob)) monster->save(io);
}

// Unlike clearPopulation, this goes through the level's own removal with the current screen, since
// the floor may be on display. The flag covers the whole clearing, so code run by a removal can
// tell it from a death in play.
void DvLevel::clearForLoad(mirel::MrlState* screen) {
    _tearingDown = true;
    while (!mobs.empty()) {
        // The local pointer keeps the monster alive after the lists let go of it, so destroy still
        // has an object to work on.
        const MobPtr mob = mobs.back();
        removeMobFromLevel(screen, mob);
        // A removal that left it (it was not in the list) must not loop.
        if (!mobs.empty() && mobs.back() == mob) mobs.pop_back();
        mob->destroy();
    }
    while (!loots.empty()) {
        const LootPtr loot = loots.back();
        removeLootFromLevel(screen, loot);
        if (!loots.empty() && loots.back() == loot) loots.pop_back();
        loot->destroy();
    }
    _tearingDown = false;
}

// Rewrites the cells of the map already loaded instead of loading a new one, so the floor must
// have a 32 by 32 grid and the record all 1024 cells. The aStar object is kept.
void DvLevel::applyMap(const MapRecord& map) {
    index = map.index;
    if (const auto world = data::Registery::getWorld<DvWorld>()) world->currentLevelIndex = index;
    startingLocation = mirel::MrlPoint(map.startX, map.startY);
    for (int cy = 0; cy < MapRecord::SIZE; ++cy) {
        for (int cx = 0; cx < MapRecord::SIZE; ++cx) {
            const MapRecord::Cell& cell = map.cells[static_cast<size_t>(cy * MapRecord::SIZE + cx)];
            if (mapData) (*mapData)[static_cast<size_t>(cy)][static_cast<size_t>(cx)] = cell.tile;
            updateTileGraphic(cx, cy, cell.tile);
            if (mirel::MrlTile* tile = tileAt(cx, cy)) {
                tile->decorationIndices.clear();
                if (cell.decoration >= 0) tile->decorationIndices.push_back(cell.decoration);
                // Relies on a sight code from 0 to 3, as MapRecord::read guarantees; any other
                // code would give a null pointer here. Only code 0 leaves the tile undrawn.
                tile->visibility = *sightOfCode(cell.sight);
                tile->visible = !(tile->visibility == mirel::Visibility::UNSEEN);
                tile->dirty = true;
            }
            // Called last, once the cell's new number is in the map and the tile.
            updateWalkable(cx, cy);
        }
    }
}

// The old population goes first, then the cells change, and only then are chests, items and
// monsters built onto them. Nothing is checked here, so the record should come from Record::read.
void DvLevel::apply(const Record& record) {
    mirel::MrlState* screen = mirel::MrlGraphics::getState();
    clearForLoad(screen);
    applyMap(record.map);
    for (const auto& chest : record.chests)
        DvChest::build(chest, *this);
    for (const auto& item : record.items)
        DvItem::build(item, this);
    for (const auto& mob : record.mobs)
        DvMob::build(mob, screen, this);
    resetBuffer();
}

// The flag is set before the base class tears down and, unlike in clearForLoad, stays set. The
// path search goes last, so it still exists while Level::destroy runs.
void DvLevel::destroy() {
    _tearingDown = true;
    Level::destroy();
    aStar.reset();
}

} // namespace dv
