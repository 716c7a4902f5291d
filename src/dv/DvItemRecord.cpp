// The "Item" record of DvItem: the record as values, its writing, its checked
// reading and the item built from it.

#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/io/SaveGameIO.h"
#include "dv/DvItem.h"
#include "dv/DvLevel.h"
#include "dv/DvLootFactory.h"
#include "dv/DvRecordReader.h"
#include "dv/DvSaveError.h"
#include "dv/DvSpellFactory.h"
#include "dv/DvTimer.h"
#include "mirel/MrlGraphics.h"

#include <algorithm>
#include <cmath>

namespace dv {

namespace {

// Bounds of what a sound record holds; the tables stay far below them.
constexpr int MAX_DAMAGE = 10000;
// Bounds a buff on both sides, since a buff may also lower a statistic: -10000 to 10000.
constexpr int MAX_BUFF = 10000;
constexpr int MAX_EFFECTS = 16;
constexpr int MAX_STACK = 100000;

// Empty text passes because write() stores it for an item without a charging statistic; "xp" is
// accepted although it is tested apart from the statistic names.
bool isChargeStat(const std::string& text) {
    if (text.empty() || text == "xp") return true;
    const auto& names = DvItem::statNames();
    return std::find(names.begin(), names.end(), text) != names.end();
}

// Buff names and values, each statistic once.
std::map<std::string, int> readBuffs(data::io::SaveGameIO& io) {
    using R = DvRecordReader;
    const auto& names = DvItem::statNames();
    // As each statistic may occur once, the number of names is also the highest sound count, so a
    // damaged count is refused before the loop starts.
    const int count = R::readInt(io, "item buff count", 0, static_cast<int>(names.size()));
    std::map<std::string, int> buffs;
    for (int i = 0; i < count; ++i) {
        const std::string statistic = R::readString(io, "item buff name");
        if (std::find(names.begin(), names.end(), statistic) == names.end())
            throw DvSaveError("The saved item buff \"" + statistic + "\" is no statistic.");
        // Without this check the later value would silently replace the earlier one in the map.
        if (buffs.count(statistic)) throw DvSaveError("The saved item buffs \"" + statistic + "\" twice.");
        buffs[statistic] = R::readInt(io, "item buff value", -MAX_BUFF, MAX_BUFF);
    }
    return buffs;
}

// The stack, the charging statistic and the charge, which bound each other.
void readStackAndCharge(data::io::SaveGameIO& io, DvItem::Record& r) {
    using R = DvRecordReader;
    // An item in a record stands for at least one piece. The limit may be -1 or 0, which both mean
    // no limit.
    r.stackSize = R::readInt(io, "item stack size", 1, MAX_STACK);
    r.stackSizeMax = R::readInt(io, "item stack limit", -1, MAX_STACK);
    // Only a limit of 1 or more binds: 6 pieces under a limit of 5 throw, while 6 under -1 pass.
    if (r.stackSizeMax >= 1 && r.stackSize > r.stackSizeMax)
        throw DvSaveError("The saved item stack of " + std::to_string(r.stackSize) + " is above its limit " +
                          std::to_string(r.stackSizeMax) + ".");
    const std::string chargedBy = R::readString(io, "item charging statistic");
    if (!isChargeStat(chargedBy))
        throw DvSaveError("The saved item is charged by \"" + chargedBy + "\", which is no statistic.");
    // Turns the empty text back into "no statistic", the reverse of what write() does.
    r.stat = chargedBy.empty() ? std::nullopt : std::optional<std::string>(chargedBy);
    r.statPoints = R::readInt(io, "item charge", 0, R::MAX_CHARGE);
    r.statPointsRequired = R::readInt(io, "item charge needed", 0, R::MAX_CHARGE);
    // A full charge is allowed, an overfull one is not: 30 of 30 passes and 31 of 30 throws. An
    // item that needs 0 must therefore hold 0.
    if (r.statPoints > std::max(r.statPointsRequired, 0))
        throw DvSaveError("The saved item charge " + std::to_string(r.statPoints) + " is above the " +
                          std::to_string(r.statPointsRequired) + " it needs.");
}

} // namespace

// The order of the values is the format. The values carry no names, so a field added, dropped or
// moved here needs the same change in read(). The block mark has no counterpart in read(), which
// begins at tile x.
void DvItem::Record::write(data::io::SaveGameIO& io, bool writeBlockMark) const {
    if (writeBlockMark) io.startBlock("Item");
    io.writeInt(tileX);
    io.writeInt(tileY);
    io.writeString(id);
    io.writeInt(damage.start);
    io.writeInt(damage.end);
    // The count goes ahead of the entries because read() has no other way to tell where the list
    // ends; the effects below do the same.
    io.writeInt(static_cast<int32_t>(buffs.size()));
    for (const auto& [statistic, value] : buffs) {
        io.writeString(statistic);
        io.writeInt(value);
    }
    io.writeInt(static_cast<int32_t>(effects.size()));
    for (const auto& effect : effects)
        effect.save(io);
    io.writeInt(isSuperb ? 1 : 0);
    io.writeInt(isMagical ? 1 : 0);
    io.writeInt(isWondrous ? 1 : 0);
    io.writeInt(duration);
    io.writeInt(stackSize);
    io.writeInt(stackSizeMax);
    // The stream has no "no text": a missing statistic is the empty text.
    io.writeString(stat.value_or(""));
    io.writeInt(statPoints);
    io.writeInt(statPointsRequired);
}

// Takes the values in the order of write() and checks each one as it comes. It only fills a record
// and creates no item, so a DvSaveError thrown halfway leaves the game's objects untouched.
DvItem::Record DvItem::Record::read(data::io::SaveGameIO& io) {
    using R = DvRecordReader;
    Record r;
    r.tileX = R::readInt(io, "item tile x", 0, data::Configuration::getLevelWidth() - 1);
    r.tileY = R::readInt(io, "item tile y", 0, data::Configuration::getLevelHeight() - 1);
    r.id = R::readString(io, "item ID");
    // Checked here so that a bad ID stops the reading at once, before the remaining values are
    // interpreted.
    if (!DvLootFactory::tableItem(r.id))
        throw DvSaveError("The saved item ID \"" + r.id + "\" names no item, potion or spell.");
    // Read in a statement of its own, since the order in which call arguments are evaluated is not
    // fixed and the start must leave the stream first. It is also the lower bound of the end:
    // after a start of 4, an end of 4 passes and 3 throws.
    const int damageStart = R::readInt(io, "item damage start", 0, MAX_DAMAGE);
    r.damage = mirel::Range(damageStart, R::readInt(io, "item damage end", damageStart, MAX_DAMAGE));
    r.buffs = readBuffs(io);
    const int effectCount = R::readInt(io, "item effect count", 0, MAX_EFFECTS);
    for (int i = 0; i < effectCount; ++i)
        r.effects.push_back(DvSpecialEffectValue::read(io));
    r.isSuperb = R::readFlag(io, "item superb flag");
    r.isMagical = R::readFlag(io, "item magical flag");
    r.isWondrous = R::readFlag(io, "item wondrous flag");
    // -1 is a sound value: useOn() sets no timer for a negative duration.
    r.duration = R::readInt(io, "item duration", -1, DvTimer::MAX_TICKS);
    readStackAndCharge(io, r);
    return r;
}

// The record does not hold the slot type; it comes from the table by ID. Null means either that
// the ID is unknown or that its table entry has no slot.
const DvEquipSlot* DvItem::Record::slotType() const {
    const auto table = DvLootFactory::tableItem(id);
    return table ? table->slot : nullptr;
}

// The recorded value wins over the table's, even when it is 0. With 3 in the table, a recorded 5
// gives 5 and no record of the statistic gives 3; a statistic found in neither gives 0.
int DvItem::Record::builtBuff(const std::string& statistic) const {
    if (const auto it = buffs.find(statistic); it != buffs.end()) return it->second;
    if (const auto table = DvLootFactory::tableItem(id)) {
        if (const auto it = table->buffs.find(statistic); it != table->buffs.end()) return it->second;
    }
    return 0;
}

// Takes a snapshot that no longer depends on the item: the effects are copied as values, not as
// shared pointers.
DvItem::Record DvItem::record() const {
    Record r;
    const auto tile = getTilePos();
    // An item that lies on no tile is recorded at 0, 0, because read() refuses negative tiles.
    r.tileX = tile ? static_cast<int>(std::trunc(tile->x)) : 0;
    r.tileY = tile ? static_cast<int>(std::trunc(tile->y)) : 0;
    r.id = id;
    r.damage = damage;
    r.buffs = buffs;
    for (const auto& effect : specialEffects)
        r.effects.push_back(*effect);
    r.isSuperb = isSuperb;
    r.isMagical = isMagical;
    r.isWondrous = isWondrous;
    r.duration = duration;
    r.stackSize = stackSize;
    r.stackSizeMax = stackSizeMax;
    r.stat = stat;
    r.statPoints = statPoints;
    r.statPointsRequired = statPointsRequired;
    return r;
}

void DvItem::save(data::io::SaveGameIO& io, bool writeBlockMark) const {
    record().write(io, writeBlockMark);
}

// The level serves two purposes. Any level, the given or the current one, turns the tile into a
// pixel position, but only a given placeOn receives the item as loot.
std::shared_ptr<DvItem> DvItem::build(const Record& r, Level* placeOn) {
    const Level* level = placeOn ? placeOn : data::Registery::getLevel().get();
    // Without a level there is nothing to convert the tile with, so the item is made at -1, -1.
    mirel::MrlPoint pixel(-1, -1);
    if (level) pixel = level->getPixelPositionOfTile(r.tileX, r.tileY);
    // The ID does not say which factory it belongs to, so items are tried first and spells second;
    // only when both return null is the record refused.
    std::shared_ptr<DvItem> item = DvLootFactory::newItem(pixel.x, pixel.y, r.id);
    if (!item) item = DvSpellFactory::newSpell(pixel.x, pixel.y, r.id);
    if (!item) throw DvSaveError("The saved item ID \"" + r.id + "\" names no item, potion or spell.");
    item->damage = r.damage;
    // Written over the buffs the new item already has, without clearing them, so one that the
    // record doesn't mention stays as the factory made it.
    for (const auto& [statistic, value] : r.buffs)
        item->buffs[statistic] = value;
    // Unlike the buffs, the effects are replaced as a whole; appending to those of the factory
    // would give the item the same effect twice.
    item->specialEffects.clear();
    for (const auto& effect : r.effects)
        item->specialEffects.push_back(std::make_shared<DvSpecialEffectValue>(effect));
    item->isSuperb = r.isSuperb;
    item->isMagical = r.isMagical;
    item->isWondrous = r.isWondrous;
    item->duration = r.duration;
    item->stackSize = r.stackSize;
    item->stackSizeMax = r.stackSizeMax;
    item->stat = r.stat;
    item->statPoints = r.statPoints;
    item->statPointsRequired = r.statPointsRequired;
    // The glow is not part of the record; it follows from the three quality flags, which must be
    // restored before this point.
    if (auto colour = glowColourOf(item->isSuperb, item->isMagical, item->isWondrous)) {
        item->setGlow(true);
        item->customGlow(*colour);
    }
    // Placed last, so the level receives the item with all its recorded values.
    if (placeOn) placeOn->addLootToLevel(mirel::MrlGraphics::getState(), item);
    return item;
}

// The record is read to its end before anything is built, so a broken one throws without leaving
// an item on the floor. With addToLevel set but no current level, the item is still returned, just
// not placed.
std::shared_ptr<DvItem> DvItem::loadItem(data::io::SaveGameIO& io, bool addToLevel) {
    const Record record = Record::read(io);
    return build(record, addToLevel ? data::Registery::getLevel().get() : nullptr);
}

} // namespace dv
