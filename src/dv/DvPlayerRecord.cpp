// The "Player" record of DvPlayer: the record as values, its writing, its
// checked reading and its taking over by the hero.

#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/io/SaveGameIO.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "dv/DvRecordReader.h"
#include "dv/DvSaveError.h"
#include "dv/EffectiveStats.h"
#include "mirel/MrlText.h"

namespace dv {

namespace {

// Bounds of what a sound hero record holds (the shared ones are the
// reader's); the tables stay far below them.
constexpr int MAX_STAT = 100000;
// Keeps the level curve finite: 50 * 2^1000 is about 5e302, below a double's limit near 1.8e308.
constexpr int MAX_LEVEL = 1000;
constexpr int MAX_XP = 1000000000;
constexpr int MAX_LIVES = 1000;
// Well below the int limit of about 2.1 billion, which leaves room for gains after loading.
constexpr int MAX_GOLD = 1000000000;
constexpr int MAX_PREF = 100000;

using Record = DvPlayer::Record;
using R = DvRecordReader;

// Fields from the tile to the class texts.
void readBody(data::io::SaveGameIO& io, Record& r) {
    // The reads here and in readProgress follow the order of Record::write exactly. The stream is
    // read by position, so a field added or moved in one place has to change in the other.
    r.tileX = R::readInt(io, "hero tile x", 0, data::Configuration::getLevelWidth() - 1);
    r.tileY = R::readInt(io, "hero tile y", 0, data::Configuration::getLevelHeight() - 1);
    // A hero on his last life has 0. The -1 that doDeathEffect leaves after the final death is
    // refused.
    r.lives = R::readInt(io, "hero lives", 0, MAX_LIVES);
    r.attack = R::readInt(io, "hero attack", 0, MAX_STAT);
    r.defense = R::readInt(io, "hero defense", 0, MAX_STAT);
    r.speed = R::readInt(io, "hero speed", 0, MAX_STAT);
    r.spirit = R::readInt(io, "hero spirit", 0, MAX_STAT);
    r.vitality = R::readInt(io, "hero vitality", 0, MAX_STAT);
    r.minHp = R::readInt(io, "hero least health", 0, R::MAX_HP);
    // The start is read first because it is the lower bound for the end: after a start of 4, an
    // end of 3 is refused.
    const int damageStart = R::readInt(io, "hero damage start", 0, MAX_STAT);
    r.damage = mirel::Range(damageStart, R::readInt(io, "hero damage end", damageStart, MAX_STAT));
    r.classId = R::readString(io, "hero class");
    // The class must be in the table, since gainLevel later looks up its growth by this ID.
    const auto classes = data::Resources::getStatsFile("classes.txt");
    if (!classes || !classes->getEntry("ID", r.classId))
        throw DvSaveError("The saved hero class \"" + r.classId + "\" is no class.");
    r.className = R::readString(io, "hero class name");
    r.classSprite = R::readString(io, "hero class figure");
}

// Fields from the preferences to the buffs.
void readProgress(data::io::SaveGameIO& io, Record& r) {
    for (int* pref : {&r.prefDamage, &r.prefAttack, &r.prefDefense, &r.prefSpeed, &r.prefSpirit, &r.prefLife})
        *pref = R::readInt(io, "hero preference", -MAX_PREF, MAX_PREF);
    r.xp = R::readInt(io, "hero experience", 0, MAX_XP);
    r.level = R::readInt(io, "hero level", 1, MAX_LEVEL);
    r.gold = R::readInt(io, "hero gold", 0, MAX_GOLD);
    // Health may be zero or negative here, because a "life" buff can still keep the hero alive;
    // isAlive decides that once the bag is read.
    r.hp = R::readInt(io, "hero health", -R::MAX_HP, R::MAX_HP);
    r.maxHp = R::readInt(io, "hero most health", 1, R::MAX_HP);
    if (r.hp > r.maxHp)
        throw DvSaveError("The saved hero health " + std::to_string(r.hp) + " is above its most, " +
                          std::to_string(r.maxHp) + ".");
    r.facingRight = R::readFlag(io, "hero facing");
    r.faction = R::readInt(io, "hero side", DvActor::HERO_SIDE, DvActor::MONSTER_SIDE);
    r.actionPoints = R::readInt(io, "hero action points", 0, R::MAX_ACTION_POINTS);
    const int buffCount = R::readInt(io, "hero buff count", 0, 5);
    for (int i = 0; i < buffCount; ++i) {
        const std::string statistic = R::readString(io, "hero buff name");
        if (!EffectiveStats::isStatName(statistic))
            throw DvSaveError("The saved hero buff \"" + statistic + "\" is no statistic.");
        // Without this check a repeated name would silently replace the earlier value.
        if (r.buffs.count(statistic)) throw DvSaveError("The saved hero buffs \"" + statistic + "\" twice.");
        r.buffs[statistic] = R::readInt(io, "hero buff value", -R::MAX_CREATURE_BUFF, R::MAX_CREATURE_BUFF);
    }
}

// Alive as melee counts it: health plus the "life" buff, the worn items'
// included.
bool isAlive(const Record& r, const std::vector<const DvEquipSlot*>& slotTypes) {
    // Items and slot types are matched by index. An item adds its "life" only if its slot has a
    // type and the item itself is equipment. Health -3 with an own buff of 2 and a worn item of 4
    // gives 3, alive; without the item it gives -1, refused.
    const auto own = r.buffs.find(EffectiveStats::LIFE);
    int life = own != r.buffs.end() ? own->second : 0;
    for (size_t i = 0; i < r.bag.items.size() && i < slotTypes.size(); ++i) {
        const auto& item = r.bag.items[i];
        const DvEquipSlot* type = item ? item->slotType() : nullptr;
        if (slotTypes[i] && type && type->isEquipment()) life += item->builtBuff(EffectiveStats::LIFE);
    }
    return r.hp + life > 0;
}

} // namespace

void DvPlayer::Record::write(data::io::SaveGameIO& io) const {
    io.startBlock("Player");
    // The order is the file format: these numbers, the three texts, then the preferences and
    // progress, as readBody and readProgress expect them.
    for (const int value :
         {tileX, tileY, lives, attack, defense, speed, spirit, vitality, minHp, damage.start, damage.end})
        io.writeInt(value);
    io.writeString(classId);
    io.writeString(className);
    io.writeString(classSprite);
    for (const int value : {prefDamage, prefAttack, prefDefense, prefSpeed, prefSpirit, prefLife, xp, level,
                            gold, hp, maxHp, facingRight ? 1 : 0, faction, actionPoints})
        io.writeInt(value);
    // The count goes first, so that the reader knows how many pairs of name and value follow.
    io.writeInt(static_cast<int32_t>(buffs.size()));
    for (const auto& [statistic, value] : buffs) {
        io.writeString(statistic);
        io.writeInt(value);
    }
    effects.write(io);
    bag.write(io);
}

DvPlayer::Record DvPlayer::Record::read(data::io::SaveGameIO& io,
                                        const std::vector<const DvEquipSlot*>& slotTypes) {
    Record r;
    readBody(io, r);
    readProgress(io, r);
    r.effects = EffectsRecord::read(io);
    r.bag = DvBag::Record::read(io, slotTypes);
    // Checked last, as it needs the health, the buffs and the bag together.
    if (!isAlive(r, slotTypes)) throw DvSaveError("The saved hero is not alive.");
    return r;
}

DvPlayer::Record DvPlayer::record() const {
    Record r;
    const auto tile = getTilePos();
    // A hero without a tile is recorded at 0, 0, and below, one without a damage range gets a
    // default Range.
    r.tileX = tile ? static_cast<int>(tile->x) : 0;
    r.tileY = tile ? static_cast<int>(tile->y) : 0;
    r.lives = lives;
    r.attack = attack;
    r.defense = defense;
    r.speed = speed;
    r.spirit = spirit;
    r.vitality = vitality;
    r.minHp = minHp;
    r.damage = damage.value_or(mirel::Range());
    r.classId = playerClassID;
    r.className = playerClassName;
    r.classSprite = playerClassSprite;
    r.prefDamage = prefDamage;
    r.prefAttack = prefAttack;
    r.prefDefense = prefDefense;
    r.prefSpeed = prefSpeed;
    r.prefSpirit = prefSpirit;
    r.prefLife = prefLife;
    r.xp = xp;
    r.level = level;
    // Taken through gold(), so the amount in the display's text is saved even if money differs.
    r.gold = gold();
    r.hp = hp;
    r.maxHp = maxHp;
    r.facingRight = getFacing() == RIGHT;
    r.faction = faction;
    r.actionPoints = actionPoints;
    r.buffs = buffs;
    r.effects = effectsRecord();
    r.bag = bag->record();
    return r;
}

void DvPlayer::load(data::io::SaveGameIO& io) {
    if (io.seekToBlock("Player") < 0) throw DvSaveError("The save holds no hero.");
    // The whole record is read into a value of its own before apply starts, so an exception while
    // reading comes before any change to the hero.
    apply(Record::read(io, bag->slotTypes()));
}

void DvPlayer::applyValues(const Record& r) {
    setTilePos(r.tileX, r.tileY);
    // The tile is set in any case, but the pixel position needs a floor to work it out; without
    // one, x and y stay as they were.
    if (auto floor = data::Registery::getLevel()) {
        const mirel::MrlPoint pixel = floor->getPixelPositionOfTile(r.tileX, r.tileY);
        x = pixel.x;
        y = pixel.y;
    }
    lives = r.lives;
    attack = r.attack;
    defense = r.defense;
    speed = r.speed;
    spirit = r.spirit;
    vitality = r.vitality;
    minHp = r.minHp;
    damage = r.damage;
    playerClassID = r.classId;
    playerClassName = r.className;
    playerClassSprite = r.classSprite;
    prefDamage = r.prefDamage;
    prefAttack = r.prefAttack;
    prefDefense = r.prefDefense;
    prefSpeed = r.prefSpeed;
    prefSpirit = r.prefSpirit;
    prefLife = r.prefLife;
    xp = r.xp;
    level = r.level;
    money = r.gold;
    hp = r.hp;
    maxHp = r.maxHp;
    setFacing(r.facingRight ? RIGHT : LEFT);
    faction = r.faction;
    actionPoints = r.actionPoints;
    for (const auto& [statistic, value] : r.buffs)
        addBuff(statistic, value);
}

void DvPlayer::apply(const Record& r) {
    // The order matters from here on: the values bring the class figure that buildAnimations uses,
    // the bag brings the weapon that updateSprite looks for, and both must be there before the
    // sprite is chosen. The statistics are recomputed at the end, when values and worn items are
    // all in place.
    applyEffects(r.effects);
    applyValues(r);
    bag->apply(r.bag);
    buildAnimations();
    play("idle", true);
    updateSprite();
    setLivesText();
    // More than display: gold() reads this text first, so leaving the old one would bring back the
    // gold from before the load.
    if (infoViewMoney) infoViewMoney->setText(std::to_string(money));
    // The floor's index counts from 0 and the label from 1, so index 0 shows as floor 1.
    if (auto floor = data::Registery::getLevel(); floor && infoViewFloor)
        infoViewFloor->setText(data::Resources::getString("UI_FLOOR") + " " +
                               std::to_string(floor->index + 1));
    setLevelText();
    stats.recompute();
}

} // namespace dv
