// Melee, injury and death.
#include "analytics/AnalyticsPlayer.h"
#include "assets/sound/EnemyHit.h"
#include "assets/sound/EnemyMiss.h"
#include "assets/sound/PlayerHit.h"
#include "assets/sound/PlayerMiss.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "dv/DvActor.h"
#include "dv/DvChest.h"
#include "dv/DvPlayer.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlLog.h"
#include "mirel/MrlState.h"
#include "mirel/MrlUtil.h"
#include "mirel/SoundEffectsManager.h"
#include "palvane/CPalvane.h"
#include "platform/Tweener.h"
#include "world/Level.h"

#include <algorithm>
#include <charconv>

namespace dv {

using analytics::AnalyticsPlayer;
using data::Resources;
using Effect = DvSpecialEffectValue;

namespace {

void logLine(const char* key) {
    mirel::MrlLog::append(Resources::getString(key));
}

} // namespace

// The attack's share of both values: 6 against 2 gives 0.75, and a defence of 0 gives exactly 1.
// The cast comes before the division, which would otherwise be an integer one. The two values must
// not sum to 0, which attackOther ensures by keeping the attack at 1 or more.
double DvActor::hitChance(int attackValue, int defenceValue) {
    return static_cast<double>(attackValue) / (attackValue + defenceValue);
}

// The effect's value may be a number or text. Text is read up to its first non-digit, so "3x"
// counts as 3. A missing effect, a null value or text that does not start with a number leaves the
// damage unscaled.
int DvActor::damageMultiplier() const {
    auto it = specialEffects.find(Effect::DAMAGE_MULTIPLIER);
    if (it == specialEffects.end() || !it->second) return 1;
    if (const int* n = it->second->intValue()) return *n;
    if (const std::string* text = it->second->textValue()) {
        int m = 1;
        const char* end = text->data() + text->size();
        if (auto [ptr, ec] = std::from_chars(text->data(), end, m); ec == std::errc()) return m;
    }
    return 1;
}

// Splits the span over several dice so that middle results come up more often than the ends. The
// remainder r goes to r dice that reach one higher, which makes the highest sum equal the span.
// For 3 to 8 with 2 dice the span is 5, q is 2 and r is 1: one die gives 0 to 2, the other 0 to 3,
// and the result is 3 to 8.
int DvActor::biasedRandomInRange(int min, int max, int dice) {
    const int span = max - min;
    if (span <= 0 || dice <= 0) return min;
    const int q = span / dice;
    const int r = span - q * dice;
    int sum = 0;
    for (int i = 0; i < dice - r; ++i)
        sum += mirel::MrlUtil::floor(mirel::MrlUtil::random() * (q + 1));
    for (int i = 0; i < r; ++i)
        sum += mirel::MrlUtil::floor(mirel::MrlUtil::random() * (q + 2));
    return min + sum;
}

void DvActor::attackOther(mirel::MrlState* screen, const std::shared_ptr<GameObject>& other) {
    // A copy: the caller's pointer may sit in a list this blow empties.
    const DvActorPtr target = std::dynamic_pointer_cast<DvActor>(other);
    if (!target || target->isGone() || isGone()) return;
    // Held until the call returns, so that this creature survives listeners that drop the last
    // other reference to it.
    const DvActorPtr attacker = self();
    const bool hero = isHero();

    // Both values are raised to at least 1, so a heavy negative buff can neither turn the chance
    // negative nor make hitChance divide by 0.
    const int a = std::max(attack + getBuff(EffectiveStats::ATTACK), 1);
    int d = std::max(target->defense + target->getBuff(EffectiveStats::DEFENSE), 1);
    bool backstab = false;
    // Striking while invisible ends the invisibility, brings the hit chance to 1 through the zero
    // defence and adds 1 to the damage multiplier below.
    if (hasEffect(Effect::INVISIBLE)) {
        d = 0;
        backstab = true;
        if (hero)
            breakInvisible(Resources::getString("POPUP_BACKSTAB"));
        else
            breakInvisible();
    }
    // A blow at an invisible target ends here, without damage and without the miss listeners. A
    // creature is always revealed; the hero only with chance 6 / (6 + d), so a defence of 6 gives
    // one half.
    if (target->hasEffect(Effect::INVISIBLE)) {
        if (target->isHero()) {
            if (mirel::MrlUtil::random() < 6.0 / (6.0 + d))
                target->breakInvisible(Resources::getString("POPUP_BUMPED"));
        } else {
            target->breakInvisible(Resources::getString("POPUP_BUMP1") + " " + target->name.value_or("") +
                                   Resources::getString("POPUP_BUMP2"));
        }
        return;
    }

    if (mirel::MrlUtil::random() < hitChance(a, d)) {
        // The multiplier scales both ends of the range before the roll: a multiplier of 2 with a
        // backstab makes 3, and a range of 2 to 4 becomes 6 to 12.
        const int m = damageMultiplier() + (backstab ? 1 : 0);
        const mirel::Range range =
            bag && bag->equippedDamage() ? *bag->equippedDamage() : damage.value_or(mirel::Range());
        mirel::SoundEffectsManager::play(hero ? EnemyHit::soundClass() : PlayerHit::soundClass());
        const int amount = biasedRandomInRange(range.start * m, range.end * m, 2);
        if (amount > 0) {
            target->hp -= amount;
            // hp is stored without the life buff, while life and death are judged on the sum. The
            // clamp therefore corrects hp by what the sum lacks: with hp 3, buff 2, minHp 1 and 10
            // damage, hp falls to -7 and the sum to -5, so hp gains 6 and ends at -1, for a sum of
            // 1.
            int total = target->hp + target->getBuff(EffectiveStats::LIFE);
            if (total < target->minHp) {
                target->hp += target->minHp - total;
                total = target->minHp;
            }
            // A backstab cannot kill the hero: the total of 1 sends the blow to injureActor.
            if (total <= 0 && backstab && target->isHero()) {
                target->hp = 1;
                total = 1;
            }
            if (total > 0)
                injureActor(screen, target, amount);
            else
                killActor(screen, target, amount);
            return;
        }
    }

    // Reached by a failed roll and by a hit whose damage came out as 0.
    mirel::SoundEffectsManager::play(hero ? EnemyMiss::soundClass() : PlayerMiss::soundClass());
    // The hero's misses and dodges only: a blow between two other
    // creatures is neither.
    if (hero) {
        logLine("LOG_YOU_MISS");
        AnalyticsPlayer::misses();
    } else if (target->isHero()) {
        logLine("LOG_MISS_YOU");
        AnalyticsPlayer::dodges();
    }
    // Iterates over a copy, so a listener may add or remove listeners while it runs.
    const auto listeners = onAttackMiss;
    for (const auto& listener : listeners)
        listener(*this, *target);
}

void DvActor::attackObject(mirel::MrlState* screen, const std::shared_ptr<GameObject>& other) {
    if (const auto loot = std::dynamic_pointer_cast<Loot>(other)) DvChest::bustIfChest(screen, loot);
}

// The damage is already off the target's hp here; the amount is only handed on to the injury
// listeners.
void DvActor::injureActor(mirel::MrlState* screen, DvActorPtr target, int amount) {
    (void)screen;
    if (!target || target->isGone()) return;
    if (isHero()) {
        logLine("LOG_YOU_HIT");
        AnalyticsPlayer::hits();
        target->breakCharm();
    } else if (target->isHero()) {
        logLine("LOG_HIT_YOU");
        AnalyticsPlayer::isHit();
    }
    target->doInjure(amount);
}

void DvActor::killActor(mirel::MrlState* screen, DvActorPtr target, int amount) {
    if (!target || target->isGone()) return;
    const DvActorPtr killer = self();
    // Blows and projectiles that land after this one find it gone.
    if (!target->isHero()) target->_killed = true;
    // Runs the injury and kill listeners while the target is still in the level; the removal
    // follows below.
    target->doKill(amount);

    // Shared by kills of the hero and kills between other creatures. The target leaves the level's
    // rules first and then goes back to the screen for the length of its fall.
    const auto leaveLevel = [&] {
        const auto level = data::Registery::getLevel<Level>();
        if (level)
            if (auto mob = std::dynamic_pointer_cast<Mob>(target)) level->removeMobFromLevel(screen, mob);
        // Added again so that its fall is drawn.
        if (screen) screen->add(target);
        if (level) {
            // Only the falls still running are kept.
            std::erase_if(level->falling, [](const std::weak_ptr<mirel::MrlObject>& weak) {
                const auto creature = weak.lock();
                return !creature || creature->dead;
            });
            level->falling.push_back(target);
        }
        target->doDeathEffect(0.5);
    };
    // The hero's own death takes nothing out of the level: it submits the experience as the score
    // and plays a longer effect, after which deathEffectComplete leaves the hero in place.
    if (isHero()) {
        logLine("LOG_YOU_KILL");
        AnalyticsPlayer::kills();
        leaveLevel();
    } else if (target->isHero()) {
        logLine("LOG_KILLS_YOU");
        const auto hero = std::dynamic_pointer_cast<DvPlayer>(data::Registery::player);
        data::Registery::getPalv()->SubmitScore(hero ? hero->xp : 0, "Normal");
        target->doDeathEffect(1);
    } else {
        leaveLevel();
    }
    // Decided by the killer's side, so a kill by an ally of the hero also pays the hero
    // experience.
    if (faction == HERO_SIDE && target->isMonster()) {
        const auto mob = std::dynamic_pointer_cast<Mob>(target);
        if (const auto hero = std::dynamic_pointer_cast<DvPlayer>(data::Registery::player))
            hero->gainExperience(mob->getXpValue());
    }
}

// Also runs for a killing blow, through doKill, so fear ends there too. The local pointer keeps
// this creature alive while listeners run.
void DvActor::doInjure(int amount) {
    const DvActorPtr keep = self();
    const auto listeners = onInjure;
    for (const auto& listener : listeners)
        listener(amount);
    updateHealthBar();
    if (hasEffect(Effect::FEAR)) {
        removeEffect(Effect::FEAR);
        showText(Resources::getString("POPUP_FEAR_BREAK"), 0x909090);
    }
}

void DvActor::doKill(int amount) {
    const DvActorPtr keep = self();
    doInjure(amount);
    const auto listeners = onKill;
    for (const auto& listener : listeners)
        listener();
}

// The delayed call holds only a weak pointer, so it does not prolong the creature's life and does
// nothing if the creature is already gone.
void DvActor::doDeathEffect(double seconds) {
    angularVelocity = -225;
    scaleVelocity = mirel::MrlPoint(-1.3, -1.3);
    std::weak_ptr<mirel::MrlObject> weak = weak_from_this();
    platform::Tweener::shared().delayedCall(
        seconds,
        [weak] {
            if (auto me = std::dynamic_pointer_cast<DvActor>(weak.lock())) me->deathEffectComplete();
        },
        static_cast<const void*>(static_cast<mirel::MrlObject*>(this)));
}

// The local pointer is needed because the screen's removal may release the last other reference
// before destroy runs.
void DvActor::deathEffectComplete() {
    if (isHero()) return;
    const DvActorPtr keep = self();
    if (auto* screen = mirel::MrlGraphics::getState()) screen->remove(keep);
    destroy();
}

} // namespace dv
