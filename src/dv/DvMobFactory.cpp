/*
 * Builds monsters from table rows and weakened copies of existing creatures. For a floor, a level
 * is turned into a class name, a row of that class is drawn by weight, and the row is made into a
 * monster. A saved monster takes the same last step from a row found by its sprite name, so its
 * base values and spells come from the table too. The effective statistics are recomputed once the
 * base values are set.
 */
#include "dv/DvMobFactory.h"

#include "data/Resources.h"
#include "data/StatsFile.h"
#include "dv/DvBag.h"
#include "dv/DvPlayer.h"
#include "dv/DvSpellFactory.h"
#include "dv/DvTables.h"
#include "dv/DvWeightedChoice.h"
#include "mirel/MrlUtil.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace dv {

namespace {

bool isBossLevel(int level) {
    return level >= 98 && level <= 100;
}

DvMobPtr mirrorOf(double x, double y, const DvActor& source) {
    const auto* sourceMob = dynamic_cast<const DvMob*>(&source);
    DvMobPtr copy = sourceMob ? std::make_shared<DvMob>(x, y, sourceMob->typeName, false)
                              : std::make_shared<DvMob>(x, y, "bandit_long_swords", true);
    copy->attack = static_cast<int>(std::ceil(source.attack * 0.4 * (1 + mirel::MrlUtil::random())));
    copy->defense = source.defense;
    copy->speed = static_cast<int>(std::ceil(source.speed * 0.75 * (1 + mirel::MrlUtil::random())));
    copy->spirit = source.spirit;
    const int health = static_cast<int>(std::ceil(source.maxHp * 0.3 * (1 + mirel::MrlUtil::random())));
    copy->vitality = copy->maxHp = copy->hp = health;
    copy->damage = source.damage;
    copy->xpValue = 0;
    copy->name = "Mirror";
    copy->stats.recompute();
    return copy;
}

} // namespace

const char* DvMobFactory::firstClass(int level) {
    switch (level) {
    case 0:
    case 1:
        return "Bandit";
    case 2:
        return "Kobold";
    case 3:
        return "Succubus";
    case 4:
        return "Spider";
    case 5:
        return "Ape";
    case 6:
        return "Elemental";
    case 7:
    case 8:
        return "Werewolf";
    default:
        return isBossLevel(level) ? "Minotaur" : "Kobold";
    }
}

// For levels 0 to 6 this is the class that firstClass gives for the level above, so the less
// likely draw previews the next floor.
const char* DvMobFactory::secondClass(int level) {
    switch (level) {
    case 0:
        return "Bandit";
    case 1:
        return "Kobold";
    case 2:
        return "Succubus";
    case 3:
        return "Spider";
    case 4:
        return "Ape";
    case 5:
        return "Elemental";
    case 6:
        return "Werewolf";
    case 7:
    case 8:
        return "Minotaur";
    default:
        return isBossLevel(level) ? "Minotaur" : "Kobold";
    }
}

// The occasional replacement draws from 1 up to one below the level: level 5 gives 1 + int(r * 4),
// which is 1 to 4. The class is chosen only afterwards, from the new level.
DvMobPtr DvMobFactory::newMobFromLevel(double x, double y, int level, const DvActorPtr& source) {
    if (source) return mirrorOf(x, y, *source);
    // The boss is asked for by its own level; replacing it would leave the
    // last floor without its boss.
    if (!isBossLevel(level) && mirel::MrlUtil::random() < 0.05)
        level = 1 + static_cast<int>(mirel::MrlUtil::random() * (level - 1));
    const std::string className = mirel::MrlUtil::random() < 0.7 ? firstClass(level) : secondClass(level);
    const auto& rows = requireTable("mobs.txt")->iterator();
    std::vector<std::shared_ptr<data::StatsFileEntry>> ofClass;
    for (const auto& row : rows)
        if (row->getField("Class").asString() == className) ofClass.push_back(row);
    const auto chosen = weightedChoice(ofClass.begin(), ofClass.end(),
                                       [](const auto& row) { return row->getField("Weight").asInt(); });
    if (chosen == ofClass.end())
        throw std::runtime_error("Mob type \"" + className + "\" not found in mobs.txt.");
    DvMobPtr mob = newMobFromEntry(x, y, **chosen);
    // newMobFromEntry rolls the vitality but leaves the health alone; here the monster starts with
    // full health.
    mob->maxHp = mob->hp = mob->vitality;
    if (isBossLevel(level)) mob->name = "Ravovida";
    mob->stats.recompute();
    return mob;
}

DvMobPtr DvMobFactory::newMobFromEntry(double x, double y, const data::StatsFileEntry& row) {
    auto mob = std::make_shared<DvMob>(x, y, row.getField("Sprite").asString());
    mob->name = data::Resources::getString(row.getField("NameID").asString());
    mob->attack = row.getField("Attack").asInt();
    mob->defense = row.getField("Defense").asInt();
    mob->speed = row.getField("Speed").asInt();
    mob->spirit = row.getField("Spirit").asInt();
    mob->vitality = mirel::MrlUtil::randomIntInRange(row.getField("VitalityMin").asInt(),
                                                     row.getField("VitalityMax").asInt());
    mob->damage = mirel::Range(row.getField("DamageMin").asInt(), row.getField("DamageMax").asInt());
    mob->xpValue = row.getField("XP").asInt();
    for (const char* column : {"Spell1", "Spell2"}) {
        const std::string id = row.getField(column).asString();
        if (id.empty()) continue;
        // An ID the spell factory does not know is skipped. The column order matters, because a
        // save holds the charges by position and without spell names.
        if (auto spell = DvSpellFactory::newSpell(-1, -1, id)) mob->bag->grantIntrinsic(spell);
    }
    mob->stats.recompute();
    return mob;
}

std::shared_ptr<data::StatsFileEntry> DvMobFactory::rowOfTypename(const std::string& sprite) {
    return requireTable("mobs.txt")->getEntry("Sprite", sprite);
}

DvMobPtr DvMobFactory::newMobFromTypename(double x, double y, const std::string& sprite) {
    const auto row = rowOfTypename(sprite);
    return row ? newMobFromEntry(x, y, *row) : nullptr;
}

} // namespace dv
