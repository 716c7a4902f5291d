// The "Item" record of DvItem: writing and the checked loader.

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
#include <set>

namespace dv {

namespace {

// Bounds of what a sound record holds; the tables stay far below them.
constexpr int MAX_DAMAGE = 10000;
constexpr int MAX_BUFF = 10000;
constexpr int MAX_EFFECTS = 16;
constexpr int MAX_STACK = 100000;

bool isChargeStat(const std::string& text) {
    if (text.empty() || text == "xp") return true;
    const auto& names = DvItem::statNames();
    return std::find(names.begin(), names.end(), text) != names.end();
}

} // namespace

void DvItem::save(data::io::SaveGameIO& io, bool writeBlockMark) const {
    if (writeBlockMark) io.startBlock("Item");
    const auto tile = getTilePos();
    io.writeInt(tile ? static_cast<int32_t>(std::trunc(tile->x)) : 0);
    io.writeInt(tile ? static_cast<int32_t>(std::trunc(tile->y)) : 0);
    io.writeString(id);
    io.writeInt(damage.start);
    io.writeInt(damage.end);
    io.writeInt(static_cast<int32_t>(buffs.size()));
    for (const auto& [statistic, value] : buffs) {
        io.writeString(statistic);
        io.writeInt(value);
    }
    io.writeInt(static_cast<int32_t>(specialEffects.size()));
    for (const auto& effect : specialEffects)
        effect->save(io);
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

std::shared_ptr<DvItem> DvItem::loadItem(data::io::SaveGameIO& io, bool addToLevel) {
    using R = DvRecordReader;
    const int tx = R::readInt(io, "item tile x", 0, data::Configuration::getLevelWidth() - 1);
    const int ty = R::readInt(io, "item tile y", 0, data::Configuration::getLevelHeight() - 1);
    const std::string itemId = R::readString(io, "item ID");

    auto level = data::Registery::getLevel();
    mirel::MrlPoint pixel(-1, -1);
    if (level) pixel = level->getPixelPositionOfTile(tx, ty);
    std::shared_ptr<DvItem> item = DvLootFactory::newItem(pixel.x, pixel.y, itemId);
    if (!item) item = DvSpellFactory::newSpell(pixel.x, pixel.y, itemId);
    if (!item) throw DvSaveError("The saved item ID \"" + itemId + "\" names no item, potion or spell.");

    const int damageStart = R::readInt(io, "item damage start", 0, MAX_DAMAGE);
    const int damageEnd = R::readInt(io, "item damage end", damageStart, MAX_DAMAGE);
    item->damage = mirel::Range(damageStart, damageEnd);

    const int buffCount = R::readInt(io, "item buff count", 0, static_cast<int>(statNames().size()));
    std::set<std::string> seen;
    for (int i = 0; i < buffCount; ++i) {
        const std::string statistic = R::readString(io, "item buff name");
        const auto& names = statNames();
        if (std::find(names.begin(), names.end(), statistic) == names.end())
            throw DvSaveError("The saved item buff \"" + statistic + "\" is no statistic.");
        if (!seen.insert(statistic).second)
            throw DvSaveError("The saved item buffs \"" + statistic + "\" twice.");
        item->buffs[statistic] = R::readInt(io, "item buff value", -MAX_BUFF, MAX_BUFF);
    }

    const int effectCount = R::readInt(io, "item effect count", 0, MAX_EFFECTS);
    item->specialEffects.clear();
    for (int i = 0; i < effectCount; ++i) {
        auto effect = std::make_shared<DvSpecialEffectValue>();
        effect->load(io);
        item->specialEffects.push_back(effect);
    }

    item->isSuperb = R::readFlag(io, "item superb flag");
    item->isMagical = R::readFlag(io, "item magical flag");
    item->isWondrous = R::readFlag(io, "item wondrous flag");
    item->duration = R::readInt(io, "item duration", -1, DvTimer::MAX_TICKS);
    const int size = R::readInt(io, "item stack size", 1, MAX_STACK);
    const int sizeMax = R::readInt(io, "item stack limit", -1, MAX_STACK);
    if (sizeMax >= 1 && size > sizeMax)
        throw DvSaveError("The saved item stack of " + std::to_string(size) + " is above its limit " +
                          std::to_string(sizeMax) + ".");
    item->stackSize = size;
    item->stackSizeMax = sizeMax;
    const std::string chargedBy = R::readString(io, "item charging statistic");
    if (!isChargeStat(chargedBy))
        throw DvSaveError("The saved item is charged by \"" + chargedBy + "\", which is no statistic.");
    item->stat = chargedBy.empty() ? std::nullopt : std::optional<std::string>(chargedBy);
    const int points = R::readInt(io, "item charge", 0, R::MAX_CHARGE);
    const int required = R::readInt(io, "item charge needed", 0, R::MAX_CHARGE);
    if (points > std::max(required, 0))
        throw DvSaveError("The saved item charge " + std::to_string(points) + " is above the " +
                          std::to_string(required) + " it needs.");
    item->statPoints = points;
    item->statPointsRequired = required;

    if (auto colour = glowColourOf(item->isSuperb, item->isMagical, item->isWondrous)) {
        item->setGlow(true);
        item->customGlow(*colour);
    }
    if (addToLevel && level) level->addLootToLevel(mirel::MrlGraphics::getState(), item);
    return item;
}

} // namespace dv
