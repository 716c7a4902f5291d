/*
 * Turns a chest into one piece of loot at the chest's position, and converts chests to and from
 * their saved form. bustIfChest passes the floor's index to bust as the item level; there the
 * listeners run first, then the loot is drawn, then the level gains the loot and loses the chest.
 * Saving runs through record and write, loading through read and build.
 */
#include "dv/DvChest.h"

#include "data/Registery.h"
#include "data/io/SaveGameIO.h"
#include "dv/DvLevel.h"
#include "dv/DvLootFactory.h"
#include "dv/DvRecordReader.h"
#include "dv/DvSaveError.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlUtil.h"

#include <cmath>

namespace dv {

DvChest::DvChest(double px, double py) : DvItem(px, py, "CHEST", "CHEST") {}

void DvChest::bust(mirel::MrlState* screen, int itemLevel) {
    // Keeps the chest alive until bust returns, even if a listener or the removal below drops the
    // last other reference.
    auto keep = self();
    // A copy, so a listener that adds to onBust does not invalidate the loop; the added one is not
    // called for this bust.
    const auto listeners = onBust;
    for (const auto& listener : listeners)
        listener(*this);

    auto level = data::Registery::getLevel();
    DvItemPtr loot;
    if (mirel::MrlUtil::random() < 0.3) {
        loot = DvLootFactory::newRandomPotion(x, y);
    } else {
        // 70% of busts give an item, so 10.5% (0.7 x 0.15) give one a level higher and 7% an
        // enchanted one. The enchantment goes by the floor's index, not by the raised item level.
        if (mirel::MrlUtil::random() < 0.15) itemLevel += 1;
        loot = DvLootFactory::newRandomItem(x, y, itemLevel);
        if (mirel::MrlUtil::random() < 0.1) {
            const int index = level ? level->index : 0;
            DvLootFactory::enchantItem(*loot, mirel::MrlUtil::random() < 0.05 ? index + 1 : index);
        }
    }
    if (!level) return;
    level->addLootToLevel(screen, loot);
    level->removeLootFromLevel(screen, keep);
}

bool DvChest::bustIfChest(mirel::MrlState* screen, const std::shared_ptr<Loot>& loot) {
    const auto chest = std::dynamic_pointer_cast<DvChest>(loot);
    if (!chest) return false;
    const auto level = data::Registery::getLevel();
    chest->bust(screen, level ? level->index : 0);
    return true;
}

void DvChest::Record::write(data::io::SaveGameIO& io) const {
    io.startBlock("Chest");
    io.writeInt(tileX);
    io.writeInt(tileY);
}

DvChest::Record DvChest::Record::read(data::io::SaveGameIO& io) {
    if (io.intsBeforeNextBlock() != 2) throw DvSaveError("A saved chest is not one tile.");
    Record r;
    r.tileX = DvRecordReader::readInt(io, "chest tile x");
    r.tileY = DvRecordReader::readInt(io, "chest tile y");
    return r;
}

DvChest::Record DvChest::record() const {
    const auto at = getTilePos();
    // A chest that has no tile position is recorded at 0, 0.
    return Record{at ? static_cast<int>(std::trunc(at->x)) : 0, at ? static_cast<int>(std::trunc(at->y)) : 0};
}

std::shared_ptr<DvChest> DvChest::build(const Record& record, Level& placeOn) {
    const mirel::MrlPoint pixel = placeOn.getPixelPositionOfTile(record.tileX, record.tileY);
    auto chest = std::make_shared<DvChest>(pixel.x, pixel.y);
    placeOn.addLootToLevel(mirel::MrlGraphics::getState(), chest);
    return chest;
}

void DvChest::save(data::io::SaveGameIO& io, bool) const {
    record().write(io);
}

} // namespace dv
