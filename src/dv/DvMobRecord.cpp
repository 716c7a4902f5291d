// The "Mob" record of DvMob: the record as values, its writing, its checked
// reading and the monster built from it.

#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/io/SaveGameIO.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvMobFactory.h"
#include "dv/DvRecordReader.h"
#include "dv/DvSaveError.h"
#include "dv/DvTables.h"
#include "dv/EffectiveStats.h"
#include "mirel/MrlGraphics.h"

#include <algorithm>

namespace dv {

namespace {

// The spells the monster of a row is given: its spell columns that name a
// spell of the table.
int spellsOfRow(const data::StatsFileEntry& row) {
    int count = 0;
    const auto spells = requireTable("spells.txt");
    // Has to count what DvMobFactory::newMobFromEntry grants from the same two columns. If the two
    // disagreed, a saved charge could be left unread or sought where there is none.
    for (const char* column : {"Spell1", "Spell2"}) {
        const std::string id = row.getField(column).asString();
        if (!id.empty() && spells->getEntry("ID", id)) ++count;
    }
    return count;
}

std::map<std::string, int> readBuffs(data::io::SaveGameIO& io) {
    using R = DvRecordReader;
    const int count = R::readInt(io, "monster buff count", 0, 5);
    std::map<std::string, int> buffs;
    for (int i = 0; i < count; ++i) {
        const std::string statistic = R::readString(io, "monster buff name");
        if (!EffectiveStats::isStatName(statistic))
            throw DvSaveError("The saved monster buff \"" + statistic + "\" is no statistic.");
        // A repeated name is refused instead of letting the second value silently replace the
        // first.
        if (buffs.count(statistic)) throw DvSaveError("The saved monster buffs \"" + statistic + "\" twice.");
        buffs[statistic] = R::readInt(io, "monster buff value", -R::MAX_CREATURE_BUFF, R::MAX_CREATURE_BUFF);
    }
    return buffs;
}

} // namespace

// The values carry no names, so their order is the format: a change here needs the same change in
// read. Flags are written as 0 or 1, and the buffs are preceded by their count. The charges have
// no count and must stay last, where the end of the block's integers marks their end.
void DvMob::Record::write(data::io::SaveGameIO& io) const {
    io.startBlock("Mob");
    io.writeInt(tileX);
    io.writeInt(tileY);
    io.writeString(typeName);
    io.writeInt(hp);
    io.writeInt(maxHp);
    io.writeInt(facingRight ? 1 : 0);
    io.writeInt(faction);
    io.writeInt(isCharmed ? 1 : 0);
    io.writeInt(actionPoints);
    io.writeInt(aware);
    io.writeInt(neverSeen ? 1 : 0);
    io.writeInt(static_cast<int32_t>(buffs.size()));
    for (const auto& [statistic, value] : buffs) {
        io.writeString(statistic);
        io.writeInt(value);
    }
    effects.write(io);
    for (const int charge : charges)
        io.writeInt(charge);
}

DvMob::Record DvMob::Record::read(data::io::SaveGameIO& io) {
    using R = DvRecordReader;
    Record r;
    r.tileX = R::readInt(io, "monster tile x", 0, data::Configuration::getLevelWidth() - 1);
    r.tileY = R::readInt(io, "monster tile y", 0, data::Configuration::getLevelHeight() - 1);
    r.typeName = R::readString(io, "monster type");
    // Looked up before the numbers are read, so that an unknown type fails at once; the row is
    // also needed at the end to know how many charges to expect.
    const auto row = DvMobFactory::rowOfTypename(r.typeName);
    if (!row) throw DvSaveError("The saved monster type \"" + r.typeName + "\" is no monster of the table.");
    // Negative health is accepted at this point because a life buff may make up for it. The test
    // after the buffs decides.
    r.hp = R::readInt(io, "monster health", -R::MAX_HP, R::MAX_HP);
    r.maxHp = R::readInt(io, "monster most health", 1, R::MAX_HP);
    if (r.hp > r.maxHp)
        throw DvSaveError("The saved monster health " + std::to_string(r.hp) + " is above its most, " +
                          std::to_string(r.maxHp) + ".");
    r.facingRight = R::readFlag(io, "monster facing");
    r.faction = R::readInt(io, "monster side", HERO_SIDE, MONSTER_SIDE);
    r.isCharmed = R::readFlag(io, "monster charm flag");
    r.actionPoints = R::readInt(io, "monster action points", 0, R::MAX_ACTION_POINTS);
    r.aware = R::readInt(io, "monster awareness", 0, 5);
    r.neverSeen = R::readFlag(io, "monster unseen flag");
    r.buffs = readBuffs(io);
    const auto life = r.buffs.find(EffectiveStats::LIFE);
    // Health and life buff count together: -3 with a buff of 5 makes 2 and is alive, while 4 with
    // a buff of -4 makes 0 and is refused.
    if (r.hp + (life != r.buffs.end() ? life->second : 0) <= 0)
        throw DvSaveError("The saved monster " + r.typeName + " is not alive.");
    r.effects = EffectsRecord::read(io);
    // A monster written without spells (a caster's mirror) shares its row
    // with one that has them: charges are read only while the block holds
    // integers, never from the next block.
    const int spells = spellsOfRow(*row);
    // Asked only now, when the effects have been read, so that the integers still ahead in the
    // block are the charges.
    const int held = io.intsBeforeNextBlock();
    for (int i = 0; i < spells && i < held; ++i)
        r.charges.push_back(R::readInt(io, "monster spell charge", 0, R::MAX_CHARGE));
    return r;
}

// A monster without a tile is recorded at 0, 0. Charges are listed in the bag's order, which is
// the order build hands them out in.
DvMob::Record DvMob::record() const {
    Record r;
    const auto tile = getTilePos();
    r.tileX = tile ? static_cast<int>(tile->x) : 0;
    r.tileY = tile ? static_cast<int>(tile->y) : 0;
    r.typeName = typeName;
    r.hp = hp;
    r.maxHp = maxHp;
    r.facingRight = getFacing() == RIGHT;
    r.faction = faction;
    r.isCharmed = isCharmed;
    r.actionPoints = actionPoints;
    r.aware = aware;
    r.neverSeen = neverSeen;
    r.buffs = buffs;
    r.effects = effectsRecord();
    if (bag) {
        auto spells = bag->spells();
        while (auto spell = spells.next())
            r.charges.push_back(spell->statPoints);
    }
    return r;
}

// Starts from a fresh monster of the table's row and lays the saved state over it. Health must be
// set here because the factory leaves it to its caller, and the saved side replaces the one the
// constructor chose. Throws DvSaveError if the type has no row, also for a record that did not
// come through read.
std::shared_ptr<DvMob> DvMob::build(const Record& r, mirel::MrlState* screen, Level* placeOn) {
    mirel::MrlPoint pixel(r.tileX * 32.0, r.tileY * 32.0);
    if (placeOn) pixel = placeOn->getPixelPositionOfTile(r.tileX, r.tileY);
    auto mob = DvMobFactory::newMobFromTypename(pixel.x, pixel.y, r.typeName);
    if (!mob) throw DvSaveError("The saved monster type \"" + r.typeName + "\" is no monster of the table.");
    mob->hp = r.hp;
    mob->maxHp = r.maxHp;
    mob->setFacing(r.facingRight ? RIGHT : LEFT);
    mob->faction = r.faction;
    mob->isCharmed = r.isCharmed;
    mob->actionPoints = r.actionPoints;
    mob->aware = r.aware;
    mob->neverSeen = r.neverSeen;
    for (const auto& [statistic, value] : r.buffs)
        mob->addBuff(statistic, value);
    mob->applyEffects(r.effects);
    size_t i = 0;
    auto spells = mob->bag->spells();
    while (auto spell = spells.next()) {
        // With fewer charges than spells, the remaining spells keep the points they were built
        // with.
        if (i >= r.charges.size()) break;
        // A charge is cut to what the spell requires now: 40 saved for a spell that needs 25 gives
        // 25. A negative requirement counts as 0, so the charge never falls below that.
        spell->statPoints = std::min(r.charges[i++], std::max(spell->statPointsRequired, 0));
    }
    // The buffs and effects are in place by now, so the statistics include them before the level
    // receives the monster.
    mob->stats.recompute();
    if (placeOn) placeOn->addMobToLevel(screen, mob);
    return mob;
}

// The record is read and checked in full before anything is built, so a bad one throws without
// leaving a half-made monster on the level. If there is no current level, build places the monster
// on none.
std::shared_ptr<DvMob> DvMob::loadActor(data::io::SaveGameIO& io) {
    const Record record = Record::read(io);
    return build(record, mirel::MrlGraphics::getState(), data::Registery::getLevel<DvLevel>().get());
}

} // namespace dv
