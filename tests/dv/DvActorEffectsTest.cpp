/*
 * Checks how effects, buffs and timers on a creature start, run down, merge, break and come
 * through a save. The tests place creatures on the fixture's hall floor, act on them mostly
 * through applyEffect, addBuff and addTimer, and let time pass with countDownTimers. Starting and
 * ending are separate: applyEffect or addBuff makes the change and a timer added beside it takes
 * the change back, so a test of expiry sets up both. Some tests leave the level as the only owner
 * of a creature, because polymorph and an expiring mirror take it off the floor while one of its
 * own methods may be running.
 */
#include "CreatureFixture.h"
#include "MemorySaveIO.h"

#include "dv/DvBag.h"
#include "dv/DvSaveError.h"
#include "dv/DvSpellFactory.h"
#include "palvane/CPalvane.h"

using dv::DvActor;
using dv::DvSpecialEffectValue;
using dv::DvTimer;
using dv::EffectiveStats;
using Effect = dv::DvSpecialEffectValue;

namespace {

// A value is passed even by default, as a string. An effect without any value comes from the
// constructor that takes the name alone, which the save tests call directly.
std::shared_ptr<Effect> effect(const char* name, Effect::Value value = std::string()) {
    return std::make_shared<Effect>(name, std::move(value));
}

// The value is what expiry takes back from the statistic, so it has to equal the amount given to
// addBuff.
std::shared_ptr<DvTimer> buffTimer(int ticks, const char* stat, int value) {
    return std::make_shared<DvTimer>(ticks, stat, value);
}

// Without a statistic name the timer ends an effect and leaves the buffs alone.
std::shared_ptr<DvTimer> effectTimer(int ticks, std::shared_ptr<Effect> e) {
    return std::make_shared<DvTimer>(ticks, std::nullopt, -1, std::move(e));
}

// Keeps the names of the submitted statistics in order and drops their values and the scores, so a
// test can tell what was reported and how often.
class PortalRecorder : public palvane::CPalvane::Service {
public:
    std::vector<std::string> stats;
    void connect() override {}
    void submitStat(const std::string& name, double) override { stats.push_back(name); }
    void submitScore(double, const std::string&) override {}
};

} // namespace

class EffectTest : public CreatureTest {
protected:
    // Each call takes one tick off the creature's timers and ends those that reach 0.
    void tick(DvActor& c, int times) {
        for (int i = 0; i < times; ++i)
            c.countDownTimers(screen.get());
    }
};

TEST_F(EffectTest, TwoSpeedPotionsAddUpAndEachRunsOutByItself) {
    auto m = mob(3, 3);
    m->speed = 5;
    for (int potion = 0; potion < 2; ++potion) {
        // The buff raises the speed at once and the timer only undoes it later: 5 + 6 + 6 = 17.
        // The timers get 80 and 79 ticks, so the second potion runs out one tick before the first,
        // leaving 11 and then 5.
        m->addBuff(EffectiveStats::SPEED, 6);
        m->addTimer(buffTimer(80 - potion, EffectiveStats::SPEED, 6));
    }
    EXPECT_EQ(m->stats.speed, 17);
    ASSERT_EQ(m->timers.size(), 2u);
    tick(*m, 79);
    EXPECT_EQ(m->stats.speed, 11);
    EXPECT_EQ(m->timers.size(), 1u);
    tick(*m, 1);
    EXPECT_EQ(m->stats.speed, 5);
    EXPECT_TRUE(m->timers.empty());
    const std::string expired = "6 " + str("speed") + " " + str("POPUP_EXPIRED");
    EXPECT_EQ(textsOn(*m), (std::vector<std::string>{expired, expired}));
    EXPECT_EQ(log->lines.back(), str("LOG_EXPIRED_TIMER") + " speed");
}

TEST_F(EffectTest, AnEnfeebledMonsterRecovers) {
    auto m = mob(3, 3);
    m->attack = 4;
    // While it lasts the attack is 4 - 3 = 1. When a negative buff ends the creature gains, so the
    // popup speaks of recovery and shows 3 without the sign, in green.
    m->addBuff(EffectiveStats::ATTACK, -3);
    m->addTimer(buffTimer(2, EffectiveStats::ATTACK, -3));
    tick(*m, 2);
    EXPECT_EQ(m->getBuff(EffectiveStats::ATTACK), 0);
    EXPECT_EQ(m->stats.attack, 4);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, str("POPUP_RECOVERED") + " 3 " + str("attack"));
    EXPECT_EQ(texts.back().colour, 0x00FF00u);
}

TEST_F(EffectTest, SameEffectTimersMergeKeepingTheLongerAndBuffTimersNever) {
    auto m = mob(3, 3);
    m->addTimer(effectTimer(30, effect(Effect::INVISIBLE)));
    m->addTimer(buffTimer(5, EffectiveStats::SPEED, 1));
    m->addTimer(effectTimer(10, effect(Effect::INVISIBLE)));
    m->addTimer(buffTimer(5, EffectiveStats::SPEED, 1));
    ASSERT_EQ(m->timers.size(), 3u);
    // The two invisibility timers become one of 30 ticks, the longer of 30 and 10. It stands at
    // index 1, behind the first buff timer, because the earlier entry left the list and the merged
    // one took the later place. The equal speed timers stay apart, since each has its own buff to
    // take back.
    ASSERT_TRUE(m->timers[1]->specialEffect);
    EXPECT_EQ(m->timers[1]->ticks, 30);
}

TEST_F(EffectTest, TimedEffectsStartAndEnd) {
    // name, start check, end check
    auto caster = hero(2, 2);
    // The loop checks what holds for all the effects; a case adds what is special to its own, and
    // fear has nothing to add at its end.
    struct Case {
        const char* name;
        std::function<void(DvActor&)> started;
        std::function<void(DvActor&)> ended;
    };
    const Case cases[] = {
        {Effect::CHARM,
         [](DvActor& t) {
             EXPECT_EQ(t.faction, DvActor::HERO_SIDE);
             EXPECT_TRUE(t.isCharmed);
         },
         [](DvActor& t) {
             EXPECT_EQ(t.faction, DvActor::MONSTER_SIDE);
             EXPECT_FALSE(t.isCharmed);
         }},
        {Effect::FEAR, [](DvActor& t) { EXPECT_TRUE(t.hasEffect(Effect::FEAR)); }, [](DvActor&) {}},
        {Effect::SLEEP, [](DvActor& t) { EXPECT_EQ(t.stats.speed, 0); },
         [](DvActor& t) { EXPECT_EQ(t.stats.speed, 7); }},
        {Effect::INVISIBLE, [](DvActor& t) { EXPECT_DOUBLE_EQ(t.getAlpha(), 0); },
         [](DvActor& t) { EXPECT_DOUBLE_EQ(t.getAlpha(), 1); }},
        {Effect::DAMAGE_MULTIPLIER, [](DvActor& t) { EXPECT_EQ(t.damageMultiplier(), 2); },
         [](DvActor& t) { EXPECT_EQ(t.damageMultiplier(), 1); }},
    };
    for (const auto& c : cases) {
        auto t = mob(5, 5);
        t->speed = 7;
        // The speed was written to the base field directly, so the effective value that the sleep
        // case reads must be worked out again.
        t->stats.recompute();
        const auto e = std::string(c.name) == Effect::DAMAGE_MULTIPLIER ? effect(c.name, std::string("2"))
                                                                        : effect(c.name);
        // A monster casting on itself passes itself as the target.
        (std::string(c.name) == Effect::INVISIBLE || std::string(c.name) == Effect::DAMAGE_MULTIPLIER
             ? t->applyEffect(e, t)
             : caster->applyEffect(e, t));
        t->addTimer(effectTimer(3, e));
        c.started(*t);
        // Two of the three ticks leave the effect in force and the third ends it, which catches a
        // count that is off by one either way.
        tick(*t, 2);
        EXPECT_TRUE(t->hasEffect(c.name)) << c.name;
        tick(*t, 1);
        EXPECT_FALSE(t->hasEffect(c.name)) << c.name;
        EXPECT_TRUE(t->timers.empty()) << c.name;
        c.ended(*t);
        // The next case puts its monster on the same tile, so this one has to leave first.
        level->removeMobFromLevel(screen.get(), t);
    }
}

TEST_F(EffectTest, EachSleeperWakesWithTheSpeedItHadBeforeItsFirstSleep) {
    auto caster = hero(2, 2);
    auto a = mob(4, 4);
    auto b = mob(5, 5);
    a->speed = 8;
    b->speed = 3;
    const auto spell = effect(Effect::SLEEP);
    caster->applyEffect(spell, a);
    caster->applyEffect(spell, b);
    // The second sleep finds a speed of 0. Storing that as the speed to wake with would leave the
    // monster standing still for good, so the 8 from the first sleep must be kept.
    caster->applyEffect(spell, a);
    // One effect object serves both sleepers. A speed written into it would be overwritten by the
    // next target, 8 by 3, so each creature keeps the speed in an entry of its own.
    EXPECT_FALSE(spell->intValue()) << "the spell's own effect is left as it was";
    a->addTimer(effectTimer(1, spell));
    b->addTimer(effectTimer(1, spell));
    tick(*a, 1);
    tick(*b, 1);
    EXPECT_EQ(a->speed, 8);
    EXPECT_EQ(b->speed, 3);
}

TEST_F(EffectTest, AWoundedAfraidMonsterLosesItsFearAndItsTimer) {
    auto caster = hero(2, 2);
    auto m = mob(4, 4);
    const auto fear = effect(Effect::FEAR);
    caster->applyEffect(fear, m);
    m->addTimer(effectTimer(10, fear));
    // The wound may remove only the timer that belongs to fear; this unrelated one has to survive.
    m->addTimer(buffTimer(10, EffectiveStats::SPEED, 1));
    m->doInjure(1);
    EXPECT_FALSE(m->hasEffect(Effect::FEAR));
    ASSERT_EQ(m->timers.size(), 1u);
    EXPECT_TRUE(m->timers[0]->buffName);
    EXPECT_EQ(texts.back().text, str("POPUP_FEAR_BREAK"));
}

TEST_F(EffectTest, FullHealAtOneHitPointIsReported) {
    auto portal = std::make_shared<PortalRecorder>();
    // The service must be in place before the first heal, or its report would not be recorded.
    data::Registery::getPalv()->OnLoadComplete(portal);
    // Both heals reach 20, but only the one starting from 1 hit point counts, so exactly one
    // report is expected after the loop.
    for (int hp : {1, 2}) {
        auto h = hero(3, 3, 20);
        h->hp = hp;
        h->applyEffect(effect(Effect::HEAL, std::string("full")));
        EXPECT_EQ(h->hp, 20);
        EXPECT_GE(h->minHp, 1);
        EXPECT_LE(h->minHp, 5);
    }
    EXPECT_EQ(portal->stats, std::vector<std::string>{data::Registery::PALV_FULLHEALAT1});

    auto h = hero(3, 3, 20);
    h->hp = 4;
    h->applyEffect(effect(Effect::HEAL, std::string("half")));
    EXPECT_EQ(h->hp, 4) << "only a full heal acts";
}

TEST_F(EffectTest, ATimerOnADeadCreatureDoesNothing) {
    auto m = mob(3, 3);
    m->addBuff(EffectiveStats::ATTACK, 2);
    m->addTimer(buffTimer(1, EffectiveStats::ATTACK, 2));
    m->dead = true;
    tick(*m, 1);
    // The timer is dropped at its end without taking the buff back: the attack buff stays at 2.
    EXPECT_EQ(m->getBuff(EffectiveStats::ATTACK), 2);
    EXPECT_TRUE(m->timers.empty());
}

TEST_F(EffectTest, APolymorphedAfraidMonsterStaysAfraidUntilWounded) {
    auto caster = hero(2, 2);
    {
        auto target = mob(6, 6, 10);
        // Half health makes the share visible: a replacement with 7 hit points at most must have
        // (7 + 1) / 2 = 4, the half rounded up.
        target->hp = 5;
        target->xpValue = 0;
        caster->applyEffect(effect(Effect::FEAR), target);
        target->addTimer(effectTimer(10, effect(Effect::FEAR)));
    }
    // Only the level holds the target: the caller's pointer is the list's
    // own entry, which the replacement takes out.
    const dv::Mob* before = level->mobs.front().get();
    caster->applyEffect(effect(Effect::POLYMORPH, std::string("true")),
                        std::dynamic_pointer_cast<DvActor>(level->mobs.front()));
    ASSERT_EQ(level->mobs.size(), 1u);
    const auto made = std::dynamic_pointer_cast<dv::DvMob>(level->mobs.front());
    ASSERT_TRUE(made && made.get() != before);
    EXPECT_TRUE(made->getTilePos()->intEquals(mirel::MrlPoint(6, 6)));
    EXPECT_EQ(made->hp, (made->maxHp + 1) / 2) << "the share of health the target had";
    EXPECT_EQ(view->healthBars, std::vector<const DvActor*>{made.get()});
    EXPECT_EQ(made->xpValue, 0) << "a monster worth nothing stays worth nothing";
    EXPECT_TRUE(made->hasEffect(Effect::POLYMORPH));
    EXPECT_TRUE(made->hasEffect(Effect::FEAR));
    // Fear passes to the new monster but its timer does not, so time cannot end it. Only the wound
    // that follows does.
    EXPECT_TRUE(made->timers.empty());
    made->doInjure(1);
    EXPECT_FALSE(made->hasEffect(Effect::FEAR));
}

TEST_F(EffectTest, PolymorphLeavesTheReplacedCreatureValidForItsCaller) {
    auto caster = hero(2, 2);
    std::weak_ptr<DvActor> replaced;
    {
        auto target = mob(6, 6);
        replaced = target;
    }
    const std::shared_ptr<dv::Mob>& entry = level->mobs.front();
    // This pointer shares ownership, so the creature stays readable after the level has replaced
    // it. The reference above is the list's own slot and will not keep naming the old creature.
    const auto target = std::dynamic_pointer_cast<DvActor>(entry);
    caster->applyEffect(effect(Effect::POLYMORPH, std::string("true")), target);
    // Code that kept a pointer to a creature can ask these two before acting on it.
    EXPECT_FALSE(target->isOnLevel());
    EXPECT_TRUE(target->isGone());
    // A projectile landing on it afterwards finds it gone.
    caster->killActor(screen.get(), target, 5);
    // The late hit neither takes out the replacement nor adds another creature.
    EXPECT_EQ(level->mobs.size(), 1u);
}

TEST_F(EffectTest, AMirrorWhoseTimeRunsOutLeavesTheFloorDuringItsOwnTimerWalk) {
    std::weak_ptr<dv::DvMob> watched;
    {
        auto mirror = mob(6, 6);
        watched = mirror;
        const auto e = effect(Effect::MAGIC_MIRROR);
        mirror->specialEffects[Effect::MAGIC_MIRROR] = e;
        mirror->addTimer(effectTimer(1, e));
        // Both timers fall due on the same tick and the mirror's comes first, so the walk still
        // has an entry ahead of it when the creature leaves the floor.
        mirror->addTimer(buffTimer(1, EffectiveStats::SPEED, 1));
    }
    auto other = mob(8, 8);
    // Only the level holds the mirror.
    DvActor* mirror = watched.lock().get();
    // The result tells the caller that the creature left. The level was its only owner, so the raw
    // pointer must not be used after this call.
    EXPECT_TRUE(mirror->countDownTimers(screen.get()));
    EXPECT_EQ(view->bursts, 1);
    EXPECT_EQ(level->mobs.size(), 1u);
    EXPECT_EQ(level->mobs.front(), other);
    // Leaving the floor has to clear the tile's own list of actors as well as the level's list of
    // monsters.
    EXPECT_TRUE(level->getGameTile(6, 6)->actors.empty());
}

TEST_F(EffectTest, InvisibilityBrokenAtOnceAndCharmBrokenByTheHerosWound) {
    auto h = hero(2, 2);
    auto m = mob(3, 2);
    m->name = "Bandit";
    m->applyEffect(effect(Effect::INVISIBLE), m);
    // The timer carries another effect object than the one applied. Breaking the effect must still
    // remove it, so the two are matched by name and not by pointer.
    m->addTimer(effectTimer(20, effect(Effect::INVISIBLE)));
    m->breakInvisible();
    EXPECT_FALSE(m->hasEffect(Effect::INVISIBLE));
    EXPECT_TRUE(m->timers.empty());
    EXPECT_DOUBLE_EQ(m->getAlpha(), 1);
    EXPECT_EQ(texts.back().text, str("POPUP_INVIS_BREAK1") + " Bandit " + str("POPUP_INVIS_BREAK2"));

    h->applyEffect(effect(Effect::CHARM), m);
    m->addTimer(effectTimer(20, effect(Effect::CHARM)));
    // A single point of damage from the hero is enough: the monster goes back to its own side, and
    // the charm timer goes with it.
    h->injureActor(screen.get(), m, 1);
    EXPECT_EQ(m->faction, DvActor::MONSTER_SIDE);
    EXPECT_FALSE(m->isCharmed);
    EXPECT_TRUE(m->timers.empty());
}

TEST_F(EffectTest, EffectsAndTimersReadBackAsTheyWereWritten) {
    auto m = mob(3, 3);
    // For sleep the whole number is the speed to wake with.
    m->specialEffects[Effect::SLEEP] = effect(Effect::SLEEP, 9);
    m->specialEffects[Effect::FEAR] = std::make_shared<Effect>(Effect::FEAR);
    m->addTimer(effectTimer(12, effect(Effect::SLEEP)));
    m->addTimer(buffTimer(40, EffectiveStats::DEFENSE, -2));
    MemorySaveIO io;
    m->saveEffects(io);

    auto back = mob(4, 4);
    back->loadEffects(io);
    // Two effects were put in, and the third is the damage multiplier of 1 that a creature has
    // from the start.
    ASSERT_EQ(back->specialEffects.size(), 3u);
    EXPECT_EQ(*back->specialEffects[Effect::SLEEP]->intValue(), 9);
    EXPECT_FALSE(back->specialEffects[Effect::FEAR]->hasValue());
    EXPECT_EQ(*back->specialEffects[Effect::DAMAGE_MULTIPLIER]->textValue(), "1");
    ASSERT_EQ(back->timers.size(), 2u);
    EXPECT_EQ(back->timers[0]->ticks, 12);
    EXPECT_FALSE(back->timers[0]->buffName);
    EXPECT_EQ(back->timers[0]->specialEffect->name, Effect::SLEEP);
    EXPECT_EQ(*back->timers[1]->buffName, "defense");
    EXPECT_EQ(back->timers[1]->buffValue, -2);
    EXPECT_FALSE(back->timers[1]->specialEffect);
    // The read positions must end where the written data ends. A field left over or read twice
    // would put everything stored after it out of step.
    EXPECT_EQ(io.intAt, io.ints.size());
    EXPECT_EQ(io.stringAt, io.strings.size());

    // The read timer ends the creature's own entry.
    back->speed = 0;
    // Twelve ticks are the sleep timer's full length, while the defense timer with 40 is still
    // running. The timer's own effect was given no speed, so the 9 can only come from the
    // creature's entry.
    for (int i = 0; i < 12; ++i)
        back->countDownTimers(screen.get());
    EXPECT_EQ(back->speed, 9);
}

TEST_F(EffectTest, AnEffectWithoutValueIsWrittenWithoutAThirdField) {
    MemorySaveIO io;
    Effect(Effect::FEAR).save(io);
    EXPECT_EQ(io.strings, std::vector<std::string>{"fear"});
    // The value tag -1 says that no value follows, so a reader must not fetch one.
    EXPECT_EQ(io.ints, std::vector<int32_t>{-1});
}

// Loading is all or nothing: a bad record throws, and the creature keeps the effects and timers it
// had.
TEST_F(EffectTest, BadSavedRecordsAreRefusedAndNothingIsApplied) {
    // Value tags are -1 for none, 0 for a whole number in ints and 1 for a text in strings. An
    // effect's strings are the name it is filed under, its own name and then the text, if it has
    // one. So {1, 0, -4, 0} with sleep twice reads as one effect, a whole number, its value -4 and
    // no timers.
    struct Case {
        const char* what;
        std::vector<int32_t> ints;
        std::vector<std::string> strings;
    };
    // ints: effect count, per effect tag (+ value), timer count, per timer
    // ticks, value, flag, [effect tag (+ value)], colour.
    const Case cases[] = {
        {"an unknown effect name", {1, -1, 0}, {"flight", "flight"}},
        {"an unknown value tag", {1, 7, 0, 0}, {"fear", "fear"}},
        {"a multiplier that is no number", {1, 1, 0}, {"damage multiplier", "damage multiplier", "x2"}},
        {"a multiplier of 0", {1, 1, 0}, {"damage multiplier", "damage multiplier", "0"}},
        {"a negative sleeper's speed", {1, 0, -4, 0}, {"sleep", "sleep"}},
        {"an effect filed under another name", {1, -1, 0}, {"charm", "fear"}},
        {"a negative effect count", {-1, 0}, {}},
        {"a timer of 0 ticks", {0, 1, 0, 5, 0, 0, 0}, {"speed", ""}},
        {"a timer of -3 ticks", {0, 1, -3, 5, 0, 0}, {"speed", ""}},
        {"a timer of an unknown statistic", {0, 1, 5, 5, 0, 0}, {"luck", ""}},
        {"a timer with a bad effect flag", {0, 1, 5, -1, 2, 0}, {"", ""}},
        {"a timer's bad effect", {0, 1, 5, -1, 1, -1, 0}, {"", "flight", ""}},
        {"a timer's colour out of range", {0, 1, 5, -1, 0, -5}, {"", ""}},
    };
    for (const auto& c : cases) {
        auto m = mob(3, 3);
        // Gives the creature something to lose, so that a load which clears the list before it
        // throws is noticed.
        m->addTimer(buffTimer(9, EffectiveStats::SPEED, 1));
        MemorySaveIO io;
        io.ints = c.ints;
        io.strings = c.strings;
        EXPECT_THROW(m->loadEffects(io), dv::DvSaveError) << c.what;
        // The one entry is the damage multiplier the creature starts with.
        EXPECT_EQ(m->specialEffects.size(), 1u) << c.what;
        EXPECT_EQ(m->timers.size(), 1u) << c.what;
        level->removeMobFromLevel(screen.get(), m);
    }
}

TEST_F(EffectTest, AMonsterPolymorphingItselfOutlivesItsOwnReplacement) {
    // The returned pointer is dropped on purpose. The call below goes through a raw pointer and
    // names no target, so the caster replaces itself with nobody outside holding on to it, and
    // applyEffect must keep it alive until it returns.
    mob(6, 6);
    // Only the level holds the caster.
    const dv::Mob* before = level->mobs.front().get();
    dynamic_cast<DvActor*>(level->mobs.front().get())
        ->applyEffect(effect(Effect::POLYMORPH, std::string("true")));
    ASSERT_EQ(level->mobs.size(), 1u);
    // The old pointer serves only as an address to compare; what it pointed to may be gone.
    EXPECT_NE(level->mobs.front().get(), before);
}

TEST_F(EffectTest, OnceEffectsActAtOnce) {
    auto h = hero(10, 10);
    auto spell = dv::DvSpellFactory::newSpell(-1, -1, "FIREBALL");
    h->bag->grantIntrinsic(spell);
    auto other = mob(11, 10);
    other->bag->grantIntrinsic(dv::DvSpellFactory::newSpell(-1, -1, "FIREBALL"));

    // Both creatures own an uncharged spell, so a charge that reached either of them would show in
    // the two checks below.
    h->applyEffect(effect(Effect::CHARGE, std::string("full")), other);
    EXPECT_EQ(spell->statPoints, 0) << "a charge aimed at another does nothing";
    EXPECT_EQ(other->bag->slots.front()->item->statPoints, 0);
    h->applyEffect(effect(Effect::CHARGE, std::string("full")));
    EXPECT_EQ(spell->statPoints, spell->statPointsRequired);
    // One popup only: the charge aimed at the other creature showed none.
    EXPECT_EQ(textsOn(*h), std::vector<std::string>{str("POPUP_CHARGED")});

    h->applyEffect(effect(Effect::REVEAL));
    EXPECT_EQ(view->mapRedraws, 1);
    EXPECT_EQ(level->getGameTile(1, 1)->visibility, mirel::Visibility::SENSED);

    h->applyEffect(effect(Effect::BLINK));
    const auto at = *h->getTilePos();
    // The test does not fix where the blink ends, so it asks only for what must hold on any
    // landing tile: it can be stood on and it is in sight.
    EXPECT_FALSE(level->getGameTile(at.x, at.y)->blocksMovement);
    EXPECT_TRUE(h->isMoving);
    EXPECT_EQ(level->getGameTile(at.x, at.y)->visibility, mirel::Visibility::IN_SIGHT) << "the view follows";
    // As many as the calls of applyEffect above.
    EXPECT_EQ(view->popupHides, 4);
    EXPECT_EQ(log->lines.front(), str("LOG_EFFECT") + " " + str("charge"));
}
