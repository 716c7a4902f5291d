#pragma once

#include "dv/DvActor.h"
#include "world/Mob.h"

#include <map>
#include <string>
#include <vector>

namespace dv {

// A monster: every creature that is not the hero. It wanders until the hero
// has first seen it, then hunts its closest enemy along grid paths, flees
// from it when afraid, and casts its own spells where the hero can see it.
// Its record ("Mob") and loader are in DvMobRecord.cpp.
class DvMob : public DvActor, public Mob {
public:
    // The four straight steps, in the wander step's order.
    static const mirel::MrlPoint right;
    static const mirel::MrlPoint left;
    static const mirel::MrlPoint down;
    static const mirel::MrlPoint up;

    // The monster table's sprite name of the monster's row.
    std::string typeName;
    // Experience the hero gains for the kill; 0 for mirrors and the
    // encouraging monster.
    int xpValue = 1;
    // Above 0 while the monster hunts; maxAware only while in the hero's sight.
    int aware = 0;
    int maxAware = 5;
    // Until the monster first acts in the hero's sight.
    bool neverSeen = true;
    // Mean colour of the opaque pixels of the sheet the monster is drawn from.
    int averageColor = 0;

    // Drawn from the monster sheet by the type name, or with the hero's
    // figure from the hero sheet; hidden until the view shows it. A monster
    // without a type name has no picture (tests).
    explicit DvMob(double x = 0, double y = 0, std::string type = "", bool heroSheet = false);

    bool act(mirel::MrlState* screen) override;
    int getXpValue() const override { return xpValue; }
    bool isAware() const override { return aware > 0; }
    void updateAwareness();
    // One random straight step onto a tile that does not block; true when
    // the turn was used.
    bool actUnaware(mirel::MrlState* screen);
    bool tryToCastSpell(const DvActorPtr& enemy);

    // A "Mob" record as values. What it lacks (name, base statistics,
    // damage, experience, the spells themselves) comes from the monster
    // table's row of the type name when it is built.
    struct Record {
        int tileX = 0, tileY = 0;
        std::string typeName;
        int hp = 0, maxHp = 0;
        bool facingRight = false;
        int faction = 1;
        bool isCharmed = false;
        int actionPoints = 0;
        int aware = 0;
        bool neverSeen = true;
        std::map<std::string, int> buffs;
        EffectsRecord effects;
        // One per spell the row gives the monster, as far as the block holds
        // them; written without a count.
        std::vector<int> charges;

        void write(data::io::SaveGameIO& io) const;
        // The record at the stream's position (just after its block mark);
        // throws DvSaveError for anything the game cannot use.
        static Record read(data::io::SaveGameIO& io);
    };
    Record record() const;
    // The monster of a record, from the table's row of its type name, at
    // its tile on the level given and put on it; without a level at 32
    // pixels a tile and on no level.
    static std::shared_ptr<DvMob> build(const Record& record, mirel::MrlState* screen, Level* placeOn);
    // The "Mob" block.
    void save(data::io::SaveGameIO& io) const { record().write(io); }
    // Reads a record and builds its monster on the current level.
    static std::shared_ptr<DvMob> loadActor(data::io::SaveGameIO& io);

private:
    static std::vector<mirel::MrlPoint> directions;
};

using DvMobPtr = std::shared_ptr<DvMob>;

} // namespace dv
