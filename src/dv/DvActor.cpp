/*
 * Holds a creature's state on the floor, decides what one move in a direction does, and draws the
 * result. An attempted step is checked against the map edge and blocking tiles, then becomes an
 * attack, a broken chest or a walk. A walk changes the tile position at once, while a tween brings
 * the pixel position after it and clears the moving flag at its end. Drawing reads that flag, and
 * the dodge counter advanced by each update, to offset the sprite. The health bar's visibility is
 * worked out in one place from health, visibility, effects and faction.
 */
#include "dv/DvActor.h"
#include "dv/DvSignedNumber.h"

#include "assets/sound/ChestBusted.h"
#include "assets/sound/SoundCatalogue.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "dv/DvChest.h"
#include "dv/DvMob.h"
#include "dv/DvPlayer.h"
#include "dv/GameView.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlUIBar.h"
#include "mirel/MrlUtil.h"
#include "mirel/SoundEffectsManager.h"
#include "platform/Tweener.h"
#include "world/Level.h"
#include "world/Player.h"
#include "world/Tile.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace dv {

namespace {

// Counts steps without diagonals: from (1, 1) to (4, 3) is 3 + 2 = 5.
double manhattan(const mirel::MrlPoint& a, const mirel::MrlPoint& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

} // namespace

DvActor::DvActor(double px, double py) : DvObject(px, py), bag(std::make_shared<DvBag>(this)) {
    zIndex = 3;
    actionPoints = 0;
    hp = maxHp;
    minHp = 0;
    // The buff table and default multiplier are filled before the first recompute, so the derived
    // stats do not start from an empty table.
    initBuffs();
    stats.recompute();
}

DvActor::~DvActor() {
    // A bag kept beyond its creature no longer reaches it.
    if (bag) bag->owner = nullptr;
}

DvActorPtr DvActor::registeredHero() {
    const data::GamePlayer* player = data::Registery::player.get();
    if (!player) return nullptr;
    // The game's own hero class needs no search of the class tree.
    if (typeid(*player) == typeid(DvPlayer))
        return std::static_pointer_cast<DvPlayer>(data::Registery::player);
    return std::dynamic_pointer_cast<DvActor>(data::Registery::player);
}

bool DvActor::isHero() const {
    return isPlayer();
}

bool DvActor::isMonster() const {
    return dynamic_cast<const Mob*>(this) != nullptr;
}

bool DvActor::isGone() const {
    // The hero is never gone by this test, even without a tile position.
    return !isHero() && (_killed || !getTilePos());
}

bool DvActor::isOnLevel() const {
    if (!getTilePos()) return false;
    if (isHero()) return true;
    const auto level = data::Registery::getLevel<Level>();
    if (!level) return false;
    return std::any_of(level->mobs.begin(), level->mobs.end(),
                       [this](const MobPtr& m) { return dynamic_cast<const DvActor*>(m.get()) == this; });
}

// Adds the creature's own buff to what its equipped items give: 2 of its own and 3 from items make
// 5. A stat without an entry, or a missing bag, counts as 0.
int DvActor::getBuff(const std::string& statName) const {
    auto it = buffs.find(statName);
    const int own = it == buffs.end() ? 0 : it->second;
    return own + (bag ? bag->equippedBuff(statName) : 0);
}

// A stat not yet in the table starts from 0, and a negative delta takes a buff back. Writing to
// the table directly leaves the stats stale until the next recompute.
void DvActor::addBuff(const std::string& statName, int delta) {
    buffs[statName] += delta;
    stats.recompute();
}

// Discards every buff and effect, then puts back the zero entries and a damage multiplier of 1,
// held as text. It does not recompute the stats; the constructor does so afterwards.
void DvActor::initBuffs() {
    buffs = {{EffectiveStats::ATTACK, 0},
             {EffectiveStats::DEFENSE, 0},
             {EffectiveStats::LIFE, 0},
             {EffectiveStats::SPEED, 0},
             {EffectiveStats::SPIRIT, 0}};
    specialEffects.clear();
    specialEffects[DvSpecialEffectValue::DAMAGE_MULTIPLIER] =
        std::make_shared<DvSpecialEffectValue>(DvSpecialEffectValue::DAMAGE_MULTIPLIER, std::string("1"));
}

Tile* DvActor::getTile() const {
    const auto level = data::Registery::getLevel<Level>();
    const auto pos = getTilePos();
    if (!level || !pos) return nullptr;
    return level->getGameTile(pos->x, pos->y);
}

void DvActor::setVisible(bool flag) {
    visible = flag;
    updateHealthBar();
}

// Visibility follows the alpha: 0.4 still counts as visible, while 0 hides the creature together
// with its bar.
double DvActor::setAlpha(double alpha) {
    setVisible(alpha > 0);
    updateHealthBar();
    return MrlSprite::setAlpha(alpha);
}

// The bar shows on a living, wounded, visible creature: with 10 maximum health, 9 shows it, while
// 10 and 0 hide it. Call this after changing any of the values it reads.
void DvActor::updateHealthBar() {
    if (!healthBar) return;
    const bool shown = visible && hp > 0 && hp < maxHp &&
                       (!hasEffect(DvSpecialEffectValue::INVISIBLE) || faction == HERO_SIDE);
    healthBar->visible = shown;
    healthBar->setChildrenVisibility(shown);
}

// Starts a sidestep from 0. Each update adds 2 and the dodge ends at 20, so it lasts ten updates;
// calling again restarts it.
void DvActor::runDodge(int direction) {
    isDodging = true;
    dodgeCounter = 0;
    dodgeDir = direction;
}

void DvActor::moveToPixel(mirel::MrlState* screen, double px, double py) {
    (void)screen;
    isMoving = true;
    moveGoal = mirel::MrlPoint(px, py);
    bobCounter = 0;
    // The completion callback holds a weak pointer, so it does nothing once the creature has been
    // freed. Without a shared owner, the tween gets the plain pointer instead.
    std::weak_ptr<mirel::MrlObject> weak = weak_from_this();
    platform::TweenTarget target = weak.lock() ? platform::TweenTarget(weak.lock())
                                               : platform::TweenTarget(static_cast<mirel::MrlObject*>(this));
    platform::TweenOptions options;
    options.onComplete = [weak] {
        if (auto me = std::dynamic_pointer_cast<DvActor>(weak.lock())) me->moveStop();
    };
    platform::Tweener::shared().tween(target, moveSpeed, {{"x", &x, px}, {"y", &y, py}}, std::move(options));
    // The loop runs over a copy, so a listener may add or remove listeners. They are called as the
    // step starts, not when it ends.
    const auto listeners = onMove;
    for (const auto& listener : listeners)
        listener(*this);
}

void DvActor::moveStop() {
    isMoving = false;
}

void DvActor::finishMove() {
    if (!isMoving) return;
    // The tween goes first, since one still running could move the sprite off the goal pixel set
    // below.
    platform::Tweener::shared().stopTweensOf(static_cast<mirel::MrlObject*>(this));
    x = moveGoal.x;
    y = moveGoal.y;
    moveStop();
}

// A purely vertical step keeps the present facing, and the frame is worked out again only when the
// facing changes.
void DvActor::faceStep(double stepX) {
    if (stepX == 0) return;
    const bool right = stepX > 0;
    int facing;
    if (isHero())
        facing = right ? RIGHT : LEFT;
    else
        facing = right ? LEFT : RIGHT;
    if (facing != _facing) {
        _facing = facing;
        calcFrame();
    }
}

// Returns true when the creature attacked, broke a chest or stepped, and false when nothing but
// its facing may have changed. After true, justAttacked tells an attack or a broken chest from a
// step.
bool DvActor::actInDirection(mirel::MrlState* screen, const mirel::MrlPoint& direction) {
    justAttacked = false;
    const auto level = data::Registery::getLevel<Level>();
    const auto pos = getTilePos();
    if (!level || !pos) return false;
    const double tx = pos->x + direction.x;
    const double ty = pos->y + direction.y;
    if (tx < 0 || ty < 0 || tx >= level->widthInTiles || ty >= level->heightInTiles) return false;
    Tile* tile = level->getGameTile(tx, ty);
    if (!tile || tile->blocksMovement) return false;
    faceStep(direction.x);

    // Only the last actor in the list is considered for an attack. Any occupant ends the attempt
    // here, so a step never goes onto an occupied tile.
    if (!tile->actors.empty()) {
        const auto other = creatureOf(tile->actors.back());
        if (other && canAttackOther(*other)) {
            attackOther(screen, other);
            justAttacked = true;
            return true;
        }
        return false;
    }
    // Monsters walk over loot without looking at it. For the hero, a top item that is not a chest
    // falls through to the ordinary step.
    if (isHero() && !tile->loots.empty()) {
        const LootPtr top = tile->loots.back();
        if (DvChest::bustIfChest(screen, top)) {
            justAttacked = true;
            mirel::SoundEffectsManager::play(ChestBusted::soundClass());
            return true;
        }
    }

    isMoving = true;
    if (isHero()) {
        const int n = mirel::MrlUtil::randomIntInRange(1, 6);
        if (const auto* step = SoundCatalogue::find("dv.Footstep" + std::to_string(n)))
            mirel::SoundEffectsManager::play(*step);
    }
    // From here the tile position is already the goal while the sprite still travels, so rules
    // that read tiles need not wait for the animation.
    setTilePos(static_cast<int>(tx), static_cast<int>(ty));
    setVisible(tile->visibility == mirel::Visibility::IN_SIGHT);
    const auto goal = level->getPixelPositionOfTile(std::round(tx), std::round(ty));
    moveToPixel(screen, goal.x, goal.y);
    return true;
}

// A charmed monster takes its charmer's faction, so this test alone makes the two sides stop or
// start treating it as an enemy.
bool DvActor::canAttackOther(const DvActor& other) const {
    return other.faction != faction && !other.isGhost;
}

std::shared_ptr<Actor> DvActor::getClosestEnemy(const mirel::MrlPoint* from, bool visibleOnly) {
    const auto level = data::Registery::getLevel<Level>();
    const auto pos = getTilePos();
    if (!level || !pos) return nullptr;
    const mirel::MrlPoint here = *pos;
    std::shared_ptr<Actor> best;
    // The map's width bounds the search: on a map 40 tiles wide, a listed creature 40 or more
    // steps away is passed over.
    double bestDistance = level->widthInTiles;
    std::optional<mirel::MrlPoint> point;
    double minDistance = 0;
    if (from) {
        point = *from;
        minDistance = manhattan(here, *from);
    }
    if (isAware() && faction != HERO_SIDE) {
        if (auto hero = registeredHero(); hero && hero->getTilePos()) {
            best = hero;
            // The hero gets a lead of two steps: at distance 5 the hero counts as 3, so another
            // enemy must be within 2 to be preferred. At distance 1 the hero counts as -1, which
            // no other can beat.
            bestDistance = manhattan(here, *hero->getTilePos()) - 2;
        }
    }
    // Nothing in the walk changes the list: no copy of it, nor of the
    // positions, is needed. Those too far or too near are passed over first.
    for (const auto& entry : level->mobs) {
        const DvActor* other = entry ? entry->asCreature() : nullptr;
        const mirel::MrlPoint* tile = other ? other->tilePosition() : nullptr;
        if (!tile) continue;
        const mirel::MrlPoint at = *tile;
        const double d = manhattan(here, at);
        if (d >= bestDistance || d < minDistance) continue;
        if (other == this) continue;
        if (!canAttackOther(*other) || other->hasEffect(DvSpecialEffectValue::INVISIBLE)) continue;
        if (visibleOnly && !other->visible) continue;
        // With A, B and C listed in that order, all 3 steps away, and the cursor on B: A is
        // skipped, B clears the point, and C is chosen. Searching again from C skips all three, so
        // the choice moves on to a farther enemy.
        if (d == minDistance && point) {
            // Enemies at the cursor's distance up to the one under it have
            // had their turn; the ones after it in the list may follow.
            if (at.intEquals(*point)) point.reset();
            continue;
        }
        best = entry;
        bestDistance = d;
    }
    return best;
}

// From now on canAttackOther refuses this creature as a target.
void DvActor::doGhost(int damageIgnored) {
    (void)damageIgnored;
    isGhost = true;
}

void DvActor::showText(const std::string& text, uint32_t colour) {
    GameView::current().showEffectText(*this, text, colour);
}

// A colour of 0 asks for the stat's own colour, so black cannot be requested.
void DvActor::showBuff(DvActor& creature, int value, const std::string& statName, uint32_t colour) {
    if (colour == 0) {
        if (statName == EffectiveStats::ATTACK)
            colour = 0x4BE916;
        else if (statName == EffectiveStats::DEFENSE)
            colour = 0x3C1CFF;
        else if (statName == EffectiveStats::SPEED)
            colour = 0xEDD112;
        else
            colour = 0xFFFFFF;
    }
    const std::string text = signedNumber(value) + " " + data::Resources::getString(statName);
    creature.showText(text, colour);
}

void DvActor::showWeaponDamage(DvActor& creature, const mirel::Range& range) {
    creature.showText(std::to_string(range.start) + " - " + std::to_string(range.end) + " " +
                          data::Resources::getString("damage"),
                      0xFF4422);
}

void DvActor::update() {
    if (isDodging) {
        dodgeCounter += 2;
        if (dodgeCounter >= 20) isDodging = false;
    }
    MrlSprite::update();
}

void DvActor::render() {
    if (dead || hp <= 0 || mirel::MrlGraphics::getPause()) {
        bobCounter = 0;
        MrlSprite::render();
        return;
    }
    const double oldX = x;
    const double oldY = y;
    if (isMoving) {
        y -= std::sin(bobCounter) * bobMult;
        // At 0.1 a frame the sine peaks after about 16 frames, lifting the sprite by bobMult, 5
        // pixels by default.
        bobCounter += bobCounterInc;
    } else if (isDodging) {
        // The shift grows to 10 pixels and shrinks again: a counter of 6 gives 6, and 14 gives 20
        // - 14 = 6.
        double shift = dodgeCounter > 10 ? 20 - dodgeCounter : dodgeCounter;
        shift = std::max(0.0, shift);
        switch (dodgeDir) {
        case 0:
            y += shift;
            break;
        case 1:
            x -= shift;
            break;
        case 2:
            y -= shift;
            break;
        case 3:
            x += shift;
            break;
        default:
            break;
        }
    }
    MrlSprite::render();
    // The dodge offset is for drawing only. Left in place, it would add up from frame to frame and
    // carry the creature off its tile.
    if (isDodging) {
        x = oldX;
        y = oldY;
    }
}

// Clearing the listeners also frees whatever they captured. The bar may already have been
// destroyed elsewhere, hence the check before destroying it here.
void DvActor::destroy() {
    DvObject::destroy();
    buffs.clear();
    if (healthBar && !healthBar->dead) healthBar->destroy();
    healthBar.reset();
    damage.reset();
    specialEffects.clear();
    timers.clear();
    onInjure.clear();
    onKill.clear();
    onMove.clear();
    onAttackMiss.clear();
}

} // namespace dv
