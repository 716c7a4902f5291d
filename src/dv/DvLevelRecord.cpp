// DvLevel: the "Map" and "Chest" records, the order of a floor's blocks, the
// loader and the teardown.

#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/io/SaveGameIO.h"
#include "dv/DvChest.h"
#include "dv/DvItem.h"
#include "dv/DvLevel.h"
#include "dv/DvSaveCheck.h"
#include "dv/DvSaveError.h"
#include "dv/DvWorld.h"
#include "mirel/MrlGraphics.h"

#include <cmath>

namespace dv {

int DvLevel::sightCode(const mirel::Visibility& visibility) {
    if (visibility == mirel::Visibility::SENSED) return 1;
    if (visibility == mirel::Visibility::SEEN) return 2;
    if (visibility == mirel::Visibility::IN_SIGHT) return 3;
    return 0;
}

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

void DvLevel::save(data::io::SaveGameIO& io) {
    io.startBlock("Map");
    io.writeInt(index);
    io.writeInt(startingLocation ? static_cast<int32_t>(startingLocation->x) : 0);
    io.writeInt(startingLocation ? static_cast<int32_t>(startingLocation->y) : 0);
    const int w = data::Configuration::getLevelWidth(index), h = data::Configuration::getLevelHeight(index);
    for (int cy = 0; cy < h; ++cy) {
        for (int cx = 0; cx < w; ++cx) {
            const mirel::MrlTile* tile = tileAt(cx, cy);
            if (!tile)
                throw DvSaveError("The floor has no cell at " + std::to_string(cx) + ", " +
                                  std::to_string(cy));
            io.writeInt(tile->getDataNum());
            io.writeInt(tile->decorationIndices.empty() ? -1 : tile->decorationIndices.front());
            io.writeInt(sightCode(tile->visibility));
        }
    }
    for (const auto& loot : loots) {
        if (const auto chest = std::dynamic_pointer_cast<DvChest>(loot)) {
            io.startBlock("Chest");
            const auto at = chest->getTilePos();
            io.writeInt(at ? static_cast<int32_t>(std::trunc(at->x)) : 0);
            io.writeInt(at ? static_cast<int32_t>(std::trunc(at->y)) : 0);
        } else if (const auto item = std::dynamic_pointer_cast<DvItem>(loot)) {
            item->save(io, true);
        }
    }
    for (const auto& mob : mobs)
        if (const auto monster = std::dynamic_pointer_cast<DvMob>(mob)) monster->save(io);
}

void DvLevel::load(data::io::SaveGameIO& io) {
    // The whole save is checked before anything of the floor changes.
    if (const auto refusal = DvSaveCheck::check(io)) throw DvSaveError(*refusal);
    mirel::MrlState* screen = mirel::MrlGraphics::getState();

    _tearingDown = true;
    while (!mobs.empty()) {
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

    io.seekToBlock("Map");
    index = io.readInt();
    if (const auto world = data::Registery::getWorld<DvWorld>()) world->currentLevelIndex = index;
    const int sx = io.readInt(), sy = io.readInt();
    startingLocation = mirel::MrlPoint(sx, sy);
    for (int cy = 0; cy < DvSaveCheck::SIZE; ++cy) {
        for (int cx = 0; cx < DvSaveCheck::SIZE; ++cx) {
            const int number = io.readInt(), decoration = io.readInt(), code = io.readInt();
            if (mapData) (*mapData)[static_cast<size_t>(cy)][static_cast<size_t>(cx)] = number;
            updateTileGraphic(cx, cy, number);
            if (mirel::MrlTile* tile = tileAt(cx, cy)) {
                tile->decorationIndices.clear();
                if (decoration >= 0) tile->decorationIndices.push_back(decoration);
                tile->visibility = *sightOfCode(code);
                tile->visible = !(tile->visibility == mirel::Visibility::UNSEEN);
                tile->dirty = true;
            }
            updateWalkable(cx, cy);
        }
    }
    for (int at = io.seekToBlock("Chest"); at >= 0; at = io.seekToBlock("Chest", at)) {
        const int tx = io.readInt(), ty = io.readInt();
        const mirel::MrlPoint pixel = getPixelPositionOfTile(tx, ty);
        addLootToLevel(screen, std::make_shared<DvChest>(pixel.x, pixel.y));
    }
    for (int at = io.seekToBlock("Item"); at >= 0; at = io.seekToBlock("Item", at))
        DvItem::loadItem(io, true);
    for (int at = io.seekToBlock("Mob"); at >= 0; at = io.seekToBlock("Mob", at))
        DvMob::loadActor(io);
    resetBuffer();
}

void DvLevel::destroy() {
    _tearingDown = true;
    Level::destroy();
    aStar.reset();
}

} // namespace dv
