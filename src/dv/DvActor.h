#pragma once

#include "dv/DvBag.h"
#include "dv/DvObject.h"
#include "dv/DvSpecialEffectValue.h"
#include "dv/DvTimer.h"
#include "dv/EffectiveStats.h"
#include "mirel/Range.h"
#include "world/Actor.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mirel {
class MrlUIBar;
}

namespace dv {

class DvActor;
class DvChest;
class Level;
class Tile;

using DvActorPtr = std::shared_ptr<DvActor>;

// Every creature on a floor: the hero, the monsters, mirror copies and the
// boss. Its rules are split over three files: the model and stepping here,
// effects and timers in DvActorEffects.cpp, melee, injury and death in
// DvActorMelee.cpp.
class DvActor : public DvObject, public virtual Actor {
public:
    static constexpr int HERO_SIDE = 0;
    static constexpr int MONSTER_SIDE = 1;
    static constexpr int ACTION_COST = 60;

    std::optional<std::string> name;
    int attack = 0;
    int defense = 0;
    int speed = 0;
    int spirit = 0;
    int vitality = 0;
    // Used when no weapon is equipped.
    std::optional<mirel::Range> damage;
    std::map<std::string, int> buffs;
    std::map<std::string, DvSpecialEffectValuePtr> specialEffects;
    std::vector<DvTimerPtr> timers;
    EffectiveStats stats{*this};
    std::shared_ptr<DvBag> bag;
    int faction = HERO_SIDE;
    bool isCharmed = false;
    int actionPoints = 0;
    // The least health melee leaves; only the hero's is ever raised.
    int minHp = 0;
    int lives = 0;
    double moveSpeed = 0.15;
    double visionRadius = 4.77;
    bool isMoving = false;
    // Where the running step animation ends.
    mirel::MrlPoint moveGoal;
    bool justAttacked = false;
    bool isGhost = false;
    bool isDodging = false;
    int dodgeDir = 0;
    double dodgeCounter = 0;
    double bobCounter = 0;
    double bobCounterInc = 0.1;
    double bobMult = 5;
    // Set by the bar when it is made for this creature.
    std::shared_ptr<mirel::MrlUIBar> healthBar;

    using InjureListener = std::function<void(int)>;
    using KillListener = std::function<void()>;
    using MoveListener = std::function<void(DvActor&)>;
    using AttackMissListener = std::function<void(DvActor&, DvActor&)>;
    std::vector<InjureListener> onInjure;
    std::vector<KillListener> onKill;
    std::vector<MoveListener> onMove;
    std::vector<AttackMissListener> onAttackMiss;

    DvActor(double x = 0, double y = 0);
    ~DvActor() override;

    DvActor* asCreature() override { return this; }
    // The registered hero as a creature; null outside a game.
    static DvActorPtr registeredHero();

    // --- model and stepping ---
    bool isHero() const;
    bool isMonster() const;
    // A monster that has been killed or destroyed takes no further part:
    // no blow, wound, kill or experience reaches it.
    bool isGone() const;
    // Still on the current level: the registered hero, or in its monster list.
    bool isOnLevel() const;

    int getBuff(const std::string& statName) const;
    void addBuff(const std::string& statName, int delta);
    void initBuffs();
    Tile* getTile() const;
    std::shared_ptr<mirel::MrlUIBar> getHealthBar() const { return healthBar; }
    void setVisible(bool flag) override;
    double setAlpha(double alpha) override;
    void updateHealthBar();
    void runDodge(int direction);
    void moveToPixel(mirel::MrlState* screen, double px, double py) override;
    void moveStop() override;
    // Ends a running step animation as its completion would: on the goal
    // pixel, no longer moving (before every tween stops).
    void finishMove();
    bool actInDirection(mirel::MrlState* screen, const mirel::MrlPoint& direction) override;
    virtual bool canAttackOther(const DvActor& other) const;
    // A monster hunting the hero; the closest-enemy search starts from the
    // hero for one.
    virtual bool isAware() const { return false; }
    std::shared_ptr<Actor> getClosestEnemy(const mirel::MrlPoint* from, bool visibleOnly) override;
    double getVisionRadius() const override { return visionRadius; }
    bool isAGhost() const { return isGhost; }
    void doGhost(int damageIgnored = 0);
    virtual void updateSprite() {}
    // Facing by the step's horizontal part; the hero faces the other way
    // round from the monsters' sheet.
    void faceStep(double stepX);
    void addOnInjure(InjureListener f) { onInjure.push_back(std::move(f)); }
    void addOnKill(KillListener f) { onKill.push_back(std::move(f)); }
    void addOnMove(MoveListener f) { onMove.push_back(std::move(f)); }
    void addOnAttackMiss(AttackMissListener f) { onAttackMiss.push_back(std::move(f)); }
    static void showBuff(DvActor& creature, int value, const std::string& statName, uint32_t colour = 0);
    static void showWeaponDamage(DvActor& creature, const mirel::Range& range);
    // A floating text over this creature.
    void showText(const std::string& text, uint32_t colour);

    void update() override;
    void render() override;
    void destroy() override;

    std::shared_ptr<mirel::MrlPoint> setTilePos(int tx, int ty) override {
        return DvObject::setTilePos(tx, ty);
    }
    std::shared_ptr<mirel::MrlPoint> getTilePos() const override { return DvObject::getTilePos(); }
    void onAdd(mirel::MrlState* screen) override { DvObject::onAdd(screen); }
    void onRemove(mirel::MrlState* screen) override { DvObject::onRemove(screen); }

    // --- effects and timers ---
    // On the target, or on this creature without one.
    void applyEffect(const DvSpecialEffectValuePtr& effect, DvActorPtr target = nullptr);
    void addTimer(const DvTimerPtr& timer);
    void applyTimerEffect(mirel::MrlState* screen, const DvTimerPtr& timer);
    void removeEffect(const std::string& effectName);
    void breakInvisible(const std::optional<std::string>& text = std::nullopt);
    void breakCharm();
    bool hasEffect(const std::string& effectName) const { return specialEffects.count(effectName) != 0; }
    // Every spell equipped in the bag charged to full, its icon redrawn.
    void rechargeSpells();
    // One tick of the timers: each counts down; those reaching 0 are applied
    // and then taken off the list, each with a log line. True when one of
    // them took the creature off the floor (a mirror's end).
    bool countDownTimers(mirel::MrlState* screen);
    // The effect table and the timers, as a creature's record holds them:
    // each effect under its key, then the timers in list order.
    struct EffectsRecord {
        std::map<std::string, DvSpecialEffectValue> effects;
        std::vector<DvTimer::Record> timers;

        void write(data::io::SaveGameIO& io) const;
        // Throws DvSaveError for a count out of range, an effect filed under
        // another name, or a bad effect or timer record.
        static EffectsRecord read(data::io::SaveGameIO& io);
    };
    EffectsRecord effectsRecord() const;
    // Replaces the effect table and the timers with new ones of the record.
    // Each timer's effect then stands for this creature's own entry of the
    // same name.
    void applyEffects(const EffectsRecord& record);
    void saveEffects(data::io::SaveGameIO& io) const { effectsRecord().write(io); }
    // A refused part changes nothing.
    void loadEffects(data::io::SaveGameIO& io) { applyEffects(EffectsRecord::read(io)); }

    // --- melee, injury and death ---
    void attackOther(mirel::MrlState* screen, const std::shared_ptr<GameObject>& other) override;
    void attackObject(mirel::MrlState* screen, const std::shared_ptr<GameObject>& other) override;
    static int biasedRandomInRange(int min, int max, int dice);
    void injureActor(mirel::MrlState* screen, DvActorPtr target, int amount);
    void killActor(mirel::MrlState* screen, DvActorPtr target, int amount);
    void doInjure(int amount = 0);
    void doKill(int amount = 0);
    virtual void doDeathEffect(double seconds);
    virtual void deathEffectComplete();
    // The melee multiplier: the "damage multiplier" effect's number, else 1.
    int damageMultiplier() const;
    // The chance that a blow of this value hits a defence of that value.
    static double hitChance(int attackValue, int defenceValue);

protected:
    DvActorPtr self() { return std::static_pointer_cast<DvActor>(DvObject::shared_from_this()); }

private:
    void applyHeal(DvActor& recipient, const DvSpecialEffectValue& effect, bool onSelf);
    void applyPolymorph(const DvSpecialEffectValuePtr& effect, const DvActorPtr& target);
    void applyBlink(mirel::MrlState* screen);
    // Set once a killing blow has been dealt to a creature that is not the
    // hero.
    bool _killed = false;
};

// The creature of a floor object as a pointer sharing its ownership, as a
// cast to DvActor would give it; null for anything else.
template <class Object> DvActorPtr creatureOf(const std::shared_ptr<Object>& object) {
    DvActor* creature = object ? object->asCreature() : nullptr;
    return creature ? DvActorPtr(object, creature) : nullptr;
}

} // namespace dv
