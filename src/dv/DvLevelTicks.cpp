// DvLevel: the turn scheduler, the encouraging monster and level completion.

#include "analytics/AnalyticsLevel.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/SaveSystem.h"
#include "dv/DvLevel.h"
#include "dv/DvWorld.h"
#include "dv/GameView.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlLog.h"
#include "mirel/MrlState.h"
#include "mirel/MrlUIBar.h"
#include "mirel/MrlUtil.h"

#include <algorithm>

namespace dv {

namespace {

constexpr int ACT_AT = DvActor::ACTION_COST;
constexpr double ENCOURAGE_AFTER = 480;
constexpr double ENCOURAGE_CHANCE = 0.6;
// Taken off the counter for an encouraging monster instead of clearing it: 481 falls to 181, so
// 300 further ticks, not 480, bring it over the limit again.
constexpr double ENCOURAGE_COST = 300;
constexpr double KILL_CREDIT = 240;

// Whether the end of the timer may give the creature back some speed: a
// timed speed penalty, or any timed effect (sleep among them).
bool mayRaiseSpeed(const DvTimer& timer) {
    if (timer.specialEffect) return true;
    return timer.buffName && *timer.buffName == EffectiveStats::SPEED && timer.buffValue < 0;
}

// Guards the tick loop against running without end: at speed 0 or less no points are gained, and
// only a timer that may give speed back makes waiting worthwhile. One such timer is enough.
bool stuck(const DvActor& hero) {
    if (hero.stats.speed > 0) return false;
    return std::none_of(hero.timers.begin(), hero.timers.end(),
                        [](const DvTimerPtr& t) { return t && mayRaiseSpeed(*t); });
}

} // namespace

void DvLevel::chargeSpells(DvActor& creature) {
    if (!creature.bag) return;
    // Read in place: nothing here changes the slots.
    auto spells = creature.bag->spells();
    while (DvItem* spell = spells.nextInPlace()) {
        // A spell without a statistic, or with one of 0 or less, keeps its charge unchanged.
        // Charging stops at the required amount: 18 of 20 with a statistic of 5 gives 20, not 23.
        const int amount = spell->stat ? creature.stats.get(*spell->stat) : 0;
        if (amount <= 0) continue;
        spell->statPoints = std::min(spell->statPointsRequired, spell->statPoints + amount);
    }
}

// Runs whole ticks until the hero can afford an action; a hero who already has the points passes
// no time. Within a tick, position 0 is the registered hero and position p is mobs[p - 1]. Timers
// run before the points are added, so an effect that ends now already counts for this tick's gain.
void DvLevel::ticks(mirel::MrlState* screen, const ActorPtr& actor) {
    const auto turnHero = creatureOf(actor);
    if (!turnHero) return;
    while (turnHero->actionPoints < ACT_AT) {
        if (stuck(*turnHero)) {
            mirel::MrlLog::append("The hero cannot gain action points: speed 0 and no timer to restore it; "
                                  "the turn ends.");
            return;
        }
        // Kill credit can push the counter below zero: 100 less 240 is -140, and counting starts
        // again from 0.
        if (ticksSinceNewDiscovery < 0) ticksSinceNewDiscovery = 0;
        ticksSinceNewDiscovery += 1;
        const auto registered = DvActor::registeredHero();
        size_t n = mobs.size() + 1;
        size_t p = 0;
        while (p < n) {
            // Held for its part of the tick: its own timer or action may
            // take it off the list, which may hold its last reference.
            DvActorPtr creature;
            if (p == 0) {
                creature = registered;
            } else if (p - 1 < mobs.size()) {
                creature = creatureOf(mobs[p - 1]);
            } else {
                break;
            }
            if (!creature) {
                ++p;
                continue;
            }
            if (!creature->timers.empty() && creature->countDownTimers(screen)) {
                // The one behind it has moved into this position.
                n = std::min(n - 1, mobs.size() + 1);
                continue;
            }
            chargeSpells(*creature);
            creature->actionPoints += creature->stats.speed;
            if (p > 0 && creature->actionPoints >= ACT_AT && !creature->isGone()) {
                Mob* mob = creature->asMob();
                if (mob && mob->act(screen)) {
                    // Points above the cost are dropped, not carried over. When act() returns
                    // false the monster keeps its points and tries again next tick. The list is
                    // measured again because the action may have changed its length.
                    creature->actionPoints = 0;
                    n = mobs.size() + 1;
                }
            }
            ++p;
        }
    }
}

void DvLevel::tryToSpawnEncouragingMonster() {
    if (!(ticksSinceNewDiscovery > ENCOURAGE_AFTER && mirel::MrlUtil::random() < ENCOURAGE_CHANCE)) return;
    const auto world = data::Registery::getWorld();
    if ((world ? world->currentLevelIndex : index) == LAST_FLOOR) {
        ticksSinceNewDiscovery = 0;
        return;
    }
    const auto player = hero();
    if (!player || !player->getTilePos()) return;
    const auto tile = randomUnblockedTile(*player->getTilePos());
    if (!tile) return;
    // Between half the floor's index and just under the whole of it, rounded down: index 4 gives
    // level 2 or 3, index 0 gives 0.
    const int monsterLevel = static_cast<int>((0.5 + 0.5 * mirel::MrlUtil::random()) * index);
    mirel::MrlState* screen = mirel::MrlGraphics::getState();
    const DvMobPtr mob = createAndaddMob(*tile, monsterLevel, true);
    // Without experience the monster brings no kill credit when it is removed, and
    // removeMobFromLevel does not wait for its death to complete the level.
    mob->xpValue = 0;
    updateFieldOfView(screen);
    ticksSinceNewDiscovery -= ENCOURAGE_COST;
    GameView::current().addHealthBar(mob);
    if (mob->healthBar) mob->healthBar->setTween(true);
    const bool late = stairsAreFound && getExplorationProgress() > 0.8;
    mob->showText(data::Resources::getString(late ? "NOTIFY_LATE_EXPLORE" : "NOTIFY_EXPLORE"), 0xFFEE33);
}

void DvLevel::removeMobFromLevel(mirel::MrlState* screen, const MobPtr& mob) {
    if (!mob) return;
    // The argument may refer to an element of the list itself, so a copy keeps the monster alive
    // through the removal.
    const MobPtr held = mob;
    Level::removeMobFromLevel(screen, held);
    if (const auto creature = std::dynamic_pointer_cast<DvActor>(held);
        creature && creature->healthBar && screen)
        screen->remove(creature->healthBar);
    if (held->getXpValue() > 0) ticksSinceNewDiscovery -= KILL_CREDIT;
    for (size_t i = 0; i < mobs.size(); ++i) {
        const auto other = std::dynamic_pointer_cast<DvActor>(mobs[i]);
        if (!other || mobs[i]->getXpValue() <= 0) continue;
        // A monster worth experience holds completion back while it is on the other side, and also
        // while it is merely charmed.
        if (other->faction != DvActor::HERO_SIDE || other->isCharmed) return;
    }
    if (data::Registery::player) levelComplete();
}

void DvLevel::levelComplete() {
    if (analyticsLevel) analyticsLevel->finish();
    // Emptying the floor (leaving it, or replacing it by a save) is no
    // victory: the save and the ending are left alone.
    if (index != LAST_FLOOR || _tearingDown || _endingStarted) return;
    // Set before the ending starts, so that a further call, such as from another monster's
    // removal, does not clear the save and start the animation twice.
    _endingStarted = true;
    data::SaveSystem::getLoadIO()->clearSave();
    GameView::current().startBossAnim();
}

} // namespace dv
