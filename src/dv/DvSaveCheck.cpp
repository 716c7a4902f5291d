#include "dv/DvSaveCheck.h"

#include "data/Registery.h"
#include "data/Resources.h"
#include "data/SaveSystem.h"
#include "data/io/LocalStoreIO.h"
#include "dv/DvGame.h"
#include "dv/DvItem.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvPlayer.h"
#include "dv/DvRecordReader.h"
#include "dv/DvSaveError.h"
#include "dv/DvTables.h"

#include <algorithm>
#include <array>
#include <exception>

namespace dv {

namespace {

using Cells = std::array<int, DvSaveCheck::SIZE * DvSaveCheck::SIZE>;

// The records are read by the game's own readers, which place what they
// read on the current level when there is one: the check runs with no
// world registered, so nothing it makes reaches a floor.
class NoWorld {
public:
    NoWorld() : _world(data::Registery::world), _player(data::Registery::player) {
        data::Registery::world.reset();
        data::Registery::player.reset();
    }
    ~NoWorld() {
        data::Registery::world = _world;
        data::Registery::player = _player;
    }
    NoWorld(const NoWorld&) = delete;
    NoWorld& operator=(const NoWorld&) = delete;

private:
    std::shared_ptr<data::GameWorld> _world;
    std::shared_ptr<data::GamePlayer> _player;
};

bool walkable(int number) {
    const auto& list = data::Resources::walkableTiles;
    return list && std::find(list->begin(), list->end(), number) != list->end();
}

void requireWalkable(const Cells& cells, int tx, int ty, const std::string& what) {
    if (tx < 0 || ty < 0 || tx >= DvSaveCheck::SIZE || ty >= DvSaveCheck::SIZE)
        throw DvSaveError("The saved " + what + " stands outside the floor, at " + std::to_string(tx) + ", " +
                          std::to_string(ty) + ".");
    if (!walkable(cells[static_cast<size_t>(ty * DvSaveCheck::SIZE + tx)]))
        throw DvSaveError("The saved " + what + " stands on a cell that is not walkable, at " +
                          std::to_string(tx) + ", " + std::to_string(ty) + ".");
}

Cells checkMap(data::io::SaveGameIO& io) {
    using R = DvRecordReader;
    if (io.seekToBlock("Map") < 0) throw DvSaveError("The save holds no floor.");
    R::readInt(io, "floor index", 0, DvLevel::LAST_FLOOR);
    const int sx = R::readInt(io, "start x", 0, DvSaveCheck::SIZE - 1);
    const int sy = R::readInt(io, "start y", 0, DvSaveCheck::SIZE - 1);
    if (io.intsBeforeNextBlock() != 3 * DvSaveCheck::SIZE * DvSaveCheck::SIZE)
        throw DvSaveError("The saved floor does not hold exactly its 1024 cells.");
    Cells cells{};
    for (int& cell : cells) {
        cell = R::readInt(io, "tile number", 1, DvSaveCheck::MAX_TILE);
        const int decoration = R::readInt(io, "decoration", -1, DvSaveCheck::MAX_DECORATION);
        (void)decoration;
        R::readInt(io, "sight code", 0, 3);
    }
    requireWalkable(cells, sx, sy, "start");
    return cells;
}

void checkItems(data::io::SaveGameIO& io, const Cells& cells) {
    for (int at = io.seekToBlock("Chest"); at >= 0; at = io.seekToBlock("Chest", at)) {
        if (io.intsBeforeNextBlock() != 2) throw DvSaveError("A saved chest is not one tile.");
        const int tx = io.readInt(), ty = io.readInt();
        requireWalkable(cells, tx, ty, "chest");
    }
    for (int at = io.seekToBlock("Item"); at >= 0; at = io.seekToBlock("Item", at)) {
        const int tx = io.readInt(), ty = io.readInt();
        io.seekToBlock("Item", at - 1);
        const auto item = DvItem::loadItem(io, false);
        if (item) item->destroy();
        requireWalkable(cells, tx, ty, "item " + (item ? item->id : std::string()));
    }
}

void checkMobs(data::io::SaveGameIO& io, const Cells& cells) {
    for (int at = io.seekToBlock("Mob"); at >= 0; at = io.seekToBlock("Mob", at)) {
        const DvMob::Record record = DvMob::readRecord(io);
        requireWalkable(cells, record.tileX, record.tileY, "monster " + record.typeName);
    }
}

void checkHero(data::io::SaveGameIO& io, const Cells& cells) {
    const int at = io.seekToBlock("Player");
    if (at < 0) throw DvSaveError("The save holds no hero.");
    const int tx = io.readInt(), ty = io.readInt();
    const auto classId = io.readString();
    if (!classId || !requireTable("classes.txt")->getEntry("ID", *classId))
        throw DvSaveError("The saved hero class \"" + classId.value_or("") + "\" is no class.");
    requireWalkable(cells, tx, ty, "hero");
    // The hero's own reader, into a hero that is never registered.
    auto scratch = std::make_shared<DvPlayer>(*classId);
    DvGame::addHeroSlots(*scratch);
    try {
        scratch->load(io);
    } catch (...) {
        scratch->destroy();
        throw;
    }
    scratch->destroy();
}

} // namespace

std::optional<std::string> DvSaveCheck::check(data::io::SaveGameIO& io) {
    try {
        if (data::Resources::statsFiles.empty()) throw DvSaveError("The tables are not loaded.");
        if (!DvLevel::tiles) DvLevel::paletteTile(0, "floor0");
        const NoWorld noWorld;
        io.startLoad();
        const Cells cells = checkMap(io);
        checkItems(io, cells);
        checkMobs(io, cells);
        checkHero(io, cells);
        if (io.readPastEnd()) throw DvSaveError("The save ends inside one of its records.");
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

bool DvSaveCheck::hasLoadableSave() {
    const auto io = data::SaveSystem::getLoadIO();
    if (!io->hasSave()) return false;
    if (const auto refusal = check(*io)) {
        data::io::LocalStoreIO::log("The saved game cannot be resumed: " + *refusal + " (" +
                                    data::io::LocalStoreIO::keepDamaged() + ")");
        return false;
    }
    return true;
}

} // namespace dv
