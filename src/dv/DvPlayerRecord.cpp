// The "Player" record of DvPlayer: writing and the checked loader.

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

#include <map>

namespace dv {

namespace {

// Bounds of what a sound hero record holds (the shared ones are the
// reader's); the tables stay far below them.
constexpr int MAX_STAT = 100000;
constexpr int MAX_LEVEL = 1000;
constexpr int MAX_XP = 1000000000;
constexpr int MAX_LIVES = 1000;
constexpr int MAX_GOLD = 1000000000;
constexpr int MAX_PREF = 100000;

} // namespace

void DvPlayer::save(data::io::SaveGameIO& io) {
    io.startBlock("Player");
    const auto tile = getTilePos();
    io.writeInt(tile ? static_cast<int32_t>(tile->x) : 0);
    io.writeInt(tile ? static_cast<int32_t>(tile->y) : 0);
    io.writeInt(lives);
    io.writeInt(attack);
    io.writeInt(defense);
    io.writeInt(speed);
    io.writeInt(spirit);
    io.writeInt(vitality);
    io.writeInt(minHp);
    const mirel::Range own = damage.value_or(mirel::Range());
    io.writeInt(own.start);
    io.writeInt(own.end);
    io.writeString(playerClassID);
    io.writeString(playerClassName);
    io.writeString(playerClassSprite);
    io.writeInt(prefDamage);
    io.writeInt(prefAttack);
    io.writeInt(prefDefense);
    io.writeInt(prefSpeed);
    io.writeInt(prefSpirit);
    io.writeInt(prefLife);
    io.writeInt(xp);
    io.writeInt(level);
    io.writeInt(gold());
    io.writeInt(hp);
    io.writeInt(maxHp);
    io.writeInt(getFacing() == RIGHT ? 1 : 0);
    io.writeInt(faction);
    io.writeInt(actionPoints);
    io.writeInt(static_cast<int32_t>(buffs.size()));
    for (const auto& [statistic, value] : buffs) {
        io.writeString(statistic);
        io.writeInt(value);
    }
    saveEffects(io);
    bag->save(io);
}

void DvPlayer::load(data::io::SaveGameIO& io) {
    using R = DvRecordReader;
    if (io.seekToBlock("Player") < 0) throw DvSaveError("The save holds no hero.");

    // Every value is read and checked before the hero changes.
    const int tx = R::readInt(io, "hero tile x", 0, data::Configuration::getLevelWidth() - 1);
    const int ty = R::readInt(io, "hero tile y", 0, data::Configuration::getLevelHeight() - 1);
    const int readLives = R::readInt(io, "hero lives", 0, MAX_LIVES);
    const int readAttack = R::readInt(io, "hero attack", 0, MAX_STAT);
    const int readDefense = R::readInt(io, "hero defense", 0, MAX_STAT);
    const int readSpeed = R::readInt(io, "hero speed", 0, MAX_STAT);
    const int readSpirit = R::readInt(io, "hero spirit", 0, MAX_STAT);
    const int readVitality = R::readInt(io, "hero vitality", 0, MAX_STAT);
    const int readMinHp = R::readInt(io, "hero least health", 0, R::MAX_HP);
    const int damageStart = R::readInt(io, "hero damage start", 0, MAX_STAT);
    const int damageEnd = R::readInt(io, "hero damage end", damageStart, MAX_STAT);
    const std::string classId = R::readString(io, "hero class");
    const auto classRow = data::Resources::getStatsFile("classes.txt")
                              ? data::Resources::getStatsFile("classes.txt")->getEntry("ID", classId)
                              : nullptr;
    if (!classRow) throw DvSaveError("The saved hero class \"" + classId + "\" is no class.");
    const std::string className = R::readString(io, "hero class name");
    const std::string classSprite = R::readString(io, "hero class figure");
    int prefs[6];
    for (int& pref : prefs)
        pref = R::readInt(io, "hero preference", -MAX_PREF, MAX_PREF);
    const int readXp = R::readInt(io, "hero experience", 0, MAX_XP);
    const int readLevel = R::readInt(io, "hero level", 1, MAX_LEVEL);
    const int readGold = R::readInt(io, "hero gold", 0, MAX_GOLD);
    const int readHp = R::readInt(io, "hero health", -R::MAX_HP, R::MAX_HP);
    const int readMaxHp = R::readInt(io, "hero most health", 1, R::MAX_HP);
    if (readHp > readMaxHp)
        throw DvSaveError("The saved hero health " + std::to_string(readHp) + " is above its most, " +
                          std::to_string(readMaxHp) + ".");
    const bool facingRight = R::readFlag(io, "hero facing");
    const int readFaction = R::readInt(io, "hero side", HERO_SIDE, MONSTER_SIDE);
    const int readPoints = R::readInt(io, "hero action points", 0, R::MAX_ACTION_POINTS);
    const int buffCount = R::readInt(io, "hero buff count", 0, 5);
    std::map<std::string, int> readBuffs;
    for (int i = 0; i < buffCount; ++i) {
        const std::string statistic = R::readString(io, "hero buff name");
        if (!EffectiveStats::isStatName(statistic))
            throw DvSaveError("The saved hero buff \"" + statistic + "\" is no statistic.");
        if (readBuffs.count(statistic))
            throw DvSaveError("The saved hero buffs \"" + statistic + "\" twice.");
        readBuffs[statistic] = R::readInt(io, "hero buff value", -R::MAX_CREATURE_BUFF, R::MAX_CREATURE_BUFF);
    }

    // The effects and timers are taken by loadEffects only when sound; they
    // go back if the bag's part then fails.
    const auto keptEffects = specialEffects;
    const auto keptTimers = timers;
    std::vector<DvItemPtr> loaded;
    try {
        loadEffects(io);
        loaded = bag->readSlots(io);
        // Alive as melee counts it: health plus the "life" buff, the worn
        // items' included.
        int life = readBuffs.count("life") ? readBuffs["life"] : 0;
        for (size_t i = 0; i < loaded.size() && i < bag->slots.size(); ++i)
            if (loaded[i] && bag->slots[i]->equipmentType && loaded[i]->isEquipment())
                life += loaded[i]->getBuff("life");
        if (readHp + life <= 0) throw DvSaveError("The saved hero is not alive.");
    } catch (...) {
        specialEffects = keptEffects;
        timers = keptTimers;
        throw;
    }

    setTilePos(tx, ty);
    if (auto floor = data::Registery::getLevel()) {
        const mirel::MrlPoint pixel = floor->getPixelPositionOfTile(tx, ty);
        x = pixel.x;
        y = pixel.y;
    }
    lives = readLives;
    attack = readAttack;
    defense = readDefense;
    speed = readSpeed;
    spirit = readSpirit;
    vitality = readVitality;
    minHp = readMinHp;
    damage = mirel::Range(damageStart, damageEnd);
    playerClassID = classId;
    playerClassName = className;
    playerClassSprite = classSprite;
    prefDamage = prefs[0];
    prefAttack = prefs[1];
    prefDefense = prefs[2];
    prefSpeed = prefs[3];
    prefSpirit = prefs[4];
    prefLife = prefs[5];
    xp = readXp;
    level = readLevel;
    money = readGold;
    hp = readHp;
    maxHp = readMaxHp;
    setFacing(facingRight ? RIGHT : LEFT);
    faction = readFaction;
    actionPoints = readPoints;
    for (const auto& [statistic, value] : readBuffs)
        addBuff(statistic, value);
    bag->putSlots(loaded);

    buildAnimations();
    play("idle", true);
    updateSprite();
    setLivesText();
    if (infoViewMoney) infoViewMoney->setText(std::to_string(money));
    if (auto floor = data::Registery::getLevel(); floor && infoViewFloor)
        infoViewFloor->setText(data::Resources::getString("UI_FLOOR") + " " +
                               std::to_string(floor->index + 1));
    setLevelText();
    stats.recompute();
}

} // namespace dv
