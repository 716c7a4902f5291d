// How DvItem is used: readiness, the hero's use, one use on a creature or a
// tile, the landing of a use and the pick-up animation.

#include "assets/sound/SpellCast.h"
#include "assets/sound/SpellEquipped.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "dv/DvActor.h"
#include "dv/DvItem.h"
#include "dv/DvItemIcon.h"
#include "dv/DvItemSlot.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "dv/DvSignedNumber.h"
#include "dv/DvSpellFactory.h"
#include "dv/DvTimer.h"
#include "dv/EffectiveStats.h"
#include "dv/GameView.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "mirel/MrlUtil.h"
#include "mirel/SoundEffectsManager.h"
#include "platform/Tweener.h"

#include <cmath>
#include <cstdlib>

namespace dv {

namespace {

constexpr uint32_t TARGET_TEXT_COLOUR = 0xFF8822;
constexpr uint32_t MIRROR_TEXT_COLOUR = 0x2DB6D2;

uint32_t colourOfStat(const std::string& statistic) {
    if (statistic == EffectiveStats::ATTACK) return 0x4BE916;
    if (statistic == EffectiveStats::DEFENSE) return 0x381AE6;
    if (statistic == EffectiveStats::SPEED) return 0xEDD112;
    return 0xFFFFFF;
}

void floatText(DvActor& creature, const std::string& text, uint32_t colour) {
    GameView::current().showEffectText(creature, text, colour);
}

void burstAt(double x, double y, const platform::BitmapPtr& picture) {
    GameView::current().spellBurst(x, y, picture);
}

void burstAtCentre(const DvActor& creature, const platform::BitmapPtr& picture) {
    burstAt(creature.x + creature.width / 2, creature.y + creature.height / 2, picture);
}

// The floor index counts from 0; a cast levels up every second floor.
int floorCastLevel() {
    // Half the index, rounded up: index 0 gives 0, 1 and 2 give 1, 3 gives 2.
    auto level = data::Registery::getLevel();
    return level ? static_cast<int>(std::ceil(0.5 * level->index)) : 0;
}

} // namespace

// Besides answering, this frees an item whose use began on a level that is no longer the current
// one. The landing that normally clears isActive may never come there, and the item would stay
// blocked.
bool DvItem::computeIsReadyToActivate() {
    if (isActive && _activeOnLevel && _activeOn.lock() != data::Registery::getLevel()) {
        isActive = false;
        _activeOnLevel = false;
    }
    if (!GameView::current().isPlayScreen()) return false;
    if (isActive) return false;
    // An item that needs no charge passes at once; others must have reached the full amount, so 29
    // of 30 is not ready.
    return statPointsRequired <= 0 || statPoints >= statPointsRequired;
}

// True means that the use has begun, not that it is done. An item that needs a target or a tile
// only enters targeting here and spends neither charge nor turn; one without either is used on the
// hero at once and ends the turn.
bool DvItem::tryToActivate(bool fromHotkey) {
    if (!computeIsReadyToActivate()) return false;
    auto hero = data::Registery::getPlayer();
    if (!hero) return false;
    auto setTargeting = [](const std::shared_ptr<DvItem>& item) { GameView::current().setTargeting(item); };
    auto setTargetingPos = [](const mirel::MrlPoint& tile) { GameView::current().setTargetingPos(tile); };
    if (targetsOther) {
        setTargeting(self());
        if (fromHotkey) {
            // The search starts from the hero's own tile, which stays the cursor's place when no
            // monster qualifies.
            mirel::MrlPoint tile = *hero->getTilePos();
            double nearest = 1000000;
            if (auto level = data::Registery::getLevel()) {
                for (const auto& mob : level->mobs) {
                    auto monster = std::dynamic_pointer_cast<DvActor>(mob);
                    if (!monster || !monster->visible || monster->faction == hero->faction ||
                        monster->isGhost || monster->hasEffect(DvSpecialEffectValue::INVISIBLE))
                        continue;
                    // Horizontal plus vertical distance in pixels: 48 across and 96 down count as
                    // 144. Of two equally near monsters the first in the list is kept.
                    const double distance = std::abs(monster->x - hero->x) + std::abs(monster->y - hero->y);
                    if (distance < nearest) {
                        nearest = distance;
                        tile = *monster->getTilePos();
                    }
                }
            }
            setTargetingPos(tile);
        }
        return true;
    }
    if (targetsEmptyTile) {
        setTargeting(self());
        if (fromHotkey) setTargetingPos(*hero->getTilePos());
        return true;
    }
    setTargeting(nullptr);
    activate(hero, nullptr, std::nullopt);
    GameView::current().passTurn();
    return true;
}

// Runs one use in one of three ways: aimed at a creature, where the damage waits for the
// projectile; on an empty tile; or at once, on the user when there is no target. Afterwards it
// takes one piece off a consumable and empties the charge, without waiting for a projectile to
// land.
void DvItem::activate(const std::shared_ptr<DvActor>& user, const std::shared_ptr<DvActor>& target,
                      const std::optional<mirel::MrlPoint>& tile) {
    // Keeps the item alive through the use: using up the last of a stack
    // lets its slot go of it.
    auto keep = self();
    // Set before anything else, since the use may be completed within the calls below and
    // completion clears it again.
    isActive = true;
    _activeOn = data::Registery::getLevel();
    _activeOnLevel = _activeOn.lock() != nullptr;
    if (targetsOther && target) {
        user->breakInvisible();
        auto hero = std::dynamic_pointer_cast<DvPlayer>(user);
        // A wizard casts at his own level; all other users, monsters included, cast at a level
        // that follows from the floor.
        const int castLevel = hero && hero->playerClassID == "WIZARD" ? hero->level : floorCastLevel();
        // Fetched now because using up the last piece destroys the icon further down, while the
        // projectile still needs the picture.
        platform::BitmapPtr picture = hero && inventoryProxy && inventoryProxy->getPixels()
                                          ? inventoryProxy->getPixels()
                                          : getFramePixels();
        const mirel::Range range = DvSpellFactory::getSpellDamageByLevel(id, castLevel);
        // Rolled once and kept in the item: useOn() uses it to foresee a death, and
        // completeUseOn() later takes off the same amount.
        currentActivationDamage = DvActor::biasedRandomInRange(range.start, range.end, 2);
        useOn(user, target);
        GameView::current().shootXBall(user, target, picture, keep);
    } else if (targetsEmptyTile && tile) {
        useAt(user, *tile);
    } else {
        // Clears the roll of an earlier cast, which completeUseOn() would otherwise deal again.
        currentActivationDamage = 0;
        useOn(user, target);
        completeUseOn(user, target);
    }

    if (consumable) {
        stackSize -= 1;
        // From 3 pieces, 2 remain and the icon is redrawn with the new count. From 1 none remain,
        // so the slot lets the item go and the icon is destroyed.
        if (stackSize <= 0) {
            if (auto slot = itemSlot.lock()) slot->swapItem(nullptr);
            if (inventoryProxy) {
                inventoryProxy->destroy();
                inventoryProxy.reset();
            }
        } else if (inventoryProxy) {
            inventoryProxy->setIcon();
        }
    }
    if (statPointsRequired > 0) {
        mirel::SoundEffectsManager::play(SpellCast::soundClass());
        statPoints = 0;
    }
}

// The first half of a use: buffs, effects and their timers take hold now, even while a projectile
// is still to fly. No hit points are taken here; that is left to completeUseOn().
void DvItem::useOn(const std::shared_ptr<DvActor>& user, const std::shared_ptr<DvActor>& target) {
    const std::shared_ptr<DvActor> recipient = target ? target : user;
    if (isPotion()) mirel::SoundEffectsManager::play(SpellEquipped::soundClass());
    for (const auto& [statistic, value] : buffs) {
        recipient->addBuff(statistic, value);
        // A negative duration sets no timer. Zero still sets one for a buff, but not for an effect
        // below.
        if (duration >= 0) recipient->addTimer(std::make_shared<DvTimer>(duration, statistic, value));
    }
    for (const auto& effect : specialEffects) {
        user->applyEffect(effect, target);
        // A polymorph has replaced the recipient: the new creature carries
        // nothing of this use.
        if (recipient->isGone() || !recipient->isOnLevel()) return;
        if (duration > 0) recipient->addTimer(std::make_shared<DvTimer>(duration, std::nullopt, -1, effect));
    }
    // Foresees whether the pending hit will kill, counting the life buff as hit points: with 10
    // and a buff of 5, a hit of 15 leaves 0 and makes a ghost, while 14 does not.
    if (currentActivationDamage > 0 &&
        recipient->hp + recipient->getBuff(EffectiveStats::LIFE) - currentActivationDamage <= 0)
        recipient->doGhost();
}

// The second half of a use, called directly by activate() or by the arrival of the projectile. It
// frees the item for its next use, shows texts and bursts, and then deals the damage rolled in
// activate().
void DvItem::completeUseOn(const std::shared_ptr<DvActor>& user, const std::shared_ptr<DvActor>& target) {
    isActive = false;
    _activeOnLevel = false;
    // The icon may have been destroyed with the last piece before a projectile lands; the item's
    // own frame then serves as the picture.
    const platform::BitmapPtr picture =
        inventoryProxy && inventoryProxy->getPixels() ? inventoryProxy->getPixels() : getFramePixels();
    // A target that left the floor while the projectile flew (killed,
    // replaced by a polymorph) is not hit again.
    const bool targetGone = target && (target->isGone() || !target->isOnLevel());
    for (const auto& [statistic, value] : buffs) {
        const std::string text = signedNumber(value) + " " + data::Resources::getString(statistic);
        // The user gets a burst with each buff text, a target only a single one after the loop:
        // three buffs make three bursts on the user but one on the target.
        if (!target) {
            floatText(*user, text, colourOfStat(statistic));
            burstAtCentre(*user, picture);
        } else if (!targetGone) {
            floatText(*target, text, TARGET_TEXT_COLOUR);
        }
    }
    if (target && !targetGone) burstAtCentre(*target, picture);

    const int d = currentActivationDamage;
    const std::shared_ptr<DvActor> recipient = target ? target : user;
    if (d <= 0 || targetGone) return;
    // The hit points may fall below 0 and are not clamped: 12 less 15 gives -3, and with a life
    // buff of 3 the sum is 0, which kills.
    recipient->hp -= d;
    mirel::MrlState* screen = mirel::MrlGraphics::getState();
    // A ghost is killed whatever the sum says, so a creature marked by useOn() still dies if it
    // gained hit points before the hit landed.
    if (recipient->hp + recipient->getBuff(EffectiveStats::LIFE) > 0 && !recipient->isGhost)
        user->injureActor(screen, recipient, d);
    else
        user->killActor(screen, recipient, d);
}

// Applies the effects to a tile in one step, with no projectile and no damage. When no tile is
// found nothing happens there, yet the use still counts as finished and the item is freed.
void DvItem::useAt(const std::shared_ptr<DvActor>& user, const mirel::MrlPoint& position) {
    auto level = data::Registery::getLevel();
    Tile* tile = level ? level->getGameTile(position.x, position.y) : nullptr;
    if (tile) {
        for (const auto& effect : specialEffects)
            applyEffectAt(user, effect, *tile, duration);
        const mirel::MrlPoint centre = level->getPixelPositionOfTile(position.x, position.y, true);
        burstAt(centre.x, centre.y, getPixels());
    }
    isActive = false;
    _activeOnLevel = false;
}

// Only teleport and magic mirror act on a tile; any other effect passes through without a result.
void DvItem::applyEffectAt(const std::shared_ptr<DvActor>& user, const DvSpecialEffectValuePtr& effect,
                           Tile& tile, int effectDuration) {
    auto level = data::Registery::getLevel();
    if (!level) return;
    mirel::MrlState* screen = mirel::MrlGraphics::getState();
    const int tx = tile.mapX, ty = tile.mapY;
    if (effect->name == DvSpecialEffectValue::TELEPORT) {
        // The creature's tile and its pixel position are kept apart, so both have to be moved.
        user->setTilePos(tx, ty);
        const mirel::MrlPoint pixel = level->getPixelPositionOfTile(tx, ty);
        user->moveToPixel(screen, pixel.x, pixel.y);
        // Hiding comes before the new field of view; the other way round it would cover what the
        // view has just uncovered.
        level->hideAll(screen);
        level->updateFieldOfView(screen, nullptr, true);
    } else if (effect->name == DvSpecialEffectValue::MAGIC_MIRROR) {
        auto hero = data::Registery::getPlayer();
        const std::shared_ptr<DvActor> copy =
            level->createAndAddMirror(mirel::MrlPoint(tx, ty), hero ? hero->level : 1, true, user);
        if (!copy) return;
        // The copy carries the effect under its name, and the timer below holds the same effect
        // object.
        copy->specialEffects[effect->name] = effect;
        level->updateFieldOfView(screen, nullptr, true);
        GameView::current().addHealthBar(copy);
        floatText(*copy, data::Resources::getString("POPUP_MIRROR"), MIRROR_TEXT_COLOUR);
        if (effectDuration >= 0)
            copy->addTimer(std::make_shared<DvTimer>(effectDuration, std::nullopt, -1, effect));
    }
}

// Lets the item rise 48 pixels while it fades out. The position is saved first because the
// animation moves x and y themselves, and pickupTweenOnComplete() puts it back.
void DvItem::doPickupEffect() {
    if (mirel::MrlState* screen = mirel::MrlGraphics::getState()) screen->add(self());
    setGlow(false);
    oldX = x;
    oldY = y;
    // The callbacks hold the item weakly, so a running animation neither keeps it alive nor
    // touches it once it is gone.
    std::weak_ptr<DvItem> weak = self();
    _pickingUp = true;
    // Items that no longer exist are dropped at each new pick-up, which keeps the list short.
    // Those whose animation has ended may remain, as finishPickup() skips them.
    std::erase_if(_pickups, [](const std::weak_ptr<DvItem>& w) { return w.expired(); });
    _pickups.push_back(weak);
    platform::Tweener::shared().tweenValues(
        weak, "pickup", 1, {x, y, 1}, {x, y - 48, 0},
        [weak](const std::vector<double>& values) {
            if (auto item = weak.lock()) item->pickupTweenUpdate(values);
        },
        [weak] {
            if (auto item = weak.lock()) item->pickupTweenOnComplete();
        },
        platform::Easing::CUBIC_OUT);
}

void DvItem::pickupTweenUpdate(const std::vector<double>& values) {
    x = std::round(values[0]);
    y = std::round(values[1]);
    setAlpha(values[2]);
}

void DvItem::pickupTweenOnComplete() {
    _pickingUp = false;
    x = oldX;
    y = oldY;
    if (mirel::MrlState* screen = mirel::MrlGraphics::getState()) screen->remove(self());
}

// Brings a running animation to its end state at once: it stops the tween, sets the final alpha
// and runs the completion by hand. The name must match the one given in doPickupEffect(). Without
// a running pick-up it does nothing.
void DvItem::finishPickup() {
    if (!_pickingUp) return;
    platform::Tweener::shared().stopValueTween(this, "pickup");
    setAlpha(0);
    pickupTweenOnComplete();
}

void DvItem::finishPickups() {
    // The list is moved out first, so the loop is not disturbed if _pickups changes meanwhile; the
    // clear gives the moved-from list a definite empty state.
    const auto running = std::move(_pickups);
    _pickups.clear();
    for (const auto& weak : running)
        if (auto item = weak.lock()) item->finishPickup();
}

// Only lifts the mark that blocks the next use. Spent charge, used pieces and buffs already given
// are not returned.
void DvItem::cancelUse() {
    isActive = false;
    _activeOnLevel = false;
}

} // namespace dv
