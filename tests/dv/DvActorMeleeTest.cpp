/*
 * Follows a melee blow from its roll to its aftermath. The bare rules, hitChance and
 * biasedRandomInRange, are checked first, then attackOther, injureActor and killActor between a
 * hero and monsters placed by the fixture. attackOther rolls and lowers hp; the other two are
 * handed the damage and run what follows, such as listeners, log, score and experience, so calling
 * them directly tests that part without chance. Where chance remains, a test counts thousands of
 * blows against a tolerance or makes the result nearly certain with attack 1000 or damage 0. The
 * AnalyticsPlayer counters are shared static state, and the exact counts expected here need them
 * to start each test at 0.
 */
#include "CreatureFixture.h"

#include "dv/DvPlayer.h"
#include "mirel/MrlUIBar.h"

#include <map>

using analytics::AnalyticsPlayer;
using dv::DvActor;
using Effect = dv::DvSpecialEffectValue;

namespace {

std::shared_ptr<Effect> effect(const char* name, std::string value = {}) {
    return std::make_shared<Effect>(name, std::move(value));
}

} // namespace

class MeleeTest : public CreatureTest {
protected:
    // The game's hero becomes a hero of the tables whose experience gains
    // are recorded; the test's hero still fights as the hero.
    void recordExperience() {
        // The tests call this after hero(), so that this player is the one left in the registry
        // when the killing starts. Each call installs a fresh player with a single listener, so
        // calling it once per table row does not record a gain twice.
        taker = std::make_shared<dv::DvPlayer>("FIGHTER");
        taker->addOnGainXP([this](int xp) { gains.push_back(xp); });
        data::Registery::player = taker;
    }
    std::shared_ptr<dv::DvPlayer> taker;
    // Amounts in the order they were reported; a kill worth 0 still adds an entry.
    std::vector<int> gains;
};

TEST(MeleeRules, HitChanceIsAttackOverAttackPlusDefence) {
    struct Case {
        int a, d;
        double chance;
    };
    // The ints must be divided as doubles: 3 against 1 is 3 / 4 = 0.75. The bare rule takes
    // defence 0 as it stands, 4 / 4 = 1.0; the floor of 1 belongs to the attack, as the next hit
    // test shows.
    for (const Case& c : {Case{1, 1, 0.5}, Case{3, 1, 0.75}, Case{5, 15, 0.25}, Case{4, 0, 1.0}})
        EXPECT_DOUBLE_EQ(DvActor::hitChance(c.a, c.d), c.chance) << c.a << " against " << c.d;
}

TEST(MeleeRules, DamageRollIsTwoDiceSpanningTheRange) {
    // A fixed seed repeats the same rolls on each run, so the frequencies below cannot pass one
    // time and fail the next.
    platform::Random::seed(7);
    // Keyed by the rolled value, so a roll outside 1 to 4 would add a fifth key and fail the size
    // check.
    std::map<int, int> seen;
    const int n = 60000;
    for (int i = 0; i < n; ++i)
        ++seen[DvActor::biasedRandomInRange(1, 4, 2)];
    // One die 0 to 1 and one 0 to 2: 1/6, 2/6, 2/6, 1/6.
    ASSERT_EQ(seen.size(), 4u);
    const double expected[] = {1 / 6.0, 2 / 6.0, 2 / 6.0, 1 / 6.0};
    // At 60000 rolls the standard deviation of a frequency near 1/3 is about 0.002, so 0.01 leaves
    // room for noise but still tells 1/6 from the 1/4 of an even roll.
    for (int v = 1; v <= 4; ++v)
        EXPECT_NEAR(seen[v] / double(n), expected[v - 1], 0.01) << v;

    struct Case {
        int min, max;
    };
    // The first two ranges have no spread and must return their one value. For 1 to 10, however
    // the spread of 9 is split over two dice, each end comes up at least once in 30 rolls on
    // average, so 2000 rolls are ample to see both.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{1, 10}, Case{3, 8}}) {
        // Both start outside every range in the table, so the first roll replaces them.
        int lo = 1000, hi = -1000;
        for (int i = 0; i < 2000; ++i) {
            const int v = DvActor::biasedRandomInRange(c.min, c.max, 2);
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
        EXPECT_EQ(lo, c.min);
        EXPECT_EQ(hi, c.max);
    }
}

TEST_F(MeleeTest, ABlowHitsAsOftenAsAttackOverAttackPlusDefence) {
    auto h = hero(5, 5);
    h->attack = 2;
    // The buff has to count in the roll: (2 + 1) / (3 + 1) = 0.75 hits, so a quarter of the blows
    // miss. Without it the misses would be 1 in 3, outside the tolerance.
    h->addBuff("attack", 1);
    // Enough health to outlast 4000 blows; a dead target would take no more of them and spoil the
    // count.
    auto m = mob(6, 5, 1000000);
    m->defense = 0; // counted as 1
    int misses = 0;
    h->addOnAttackMiss([&](DvActor&, DvActor&) { ++misses; });
    const int blows = 4000;
    for (int i = 0; i < blows; ++i)
        h->attackOther(screen.get(), m);
    EXPECT_NEAR(misses / double(blows), 0.25, 0.025);
    EXPECT_EQ(AnalyticsPlayer::attacksMissed, misses);
    EXPECT_EQ(AnalyticsPlayer::attacksSuccessful, blows - misses);
}

TEST_F(MeleeTest, DamageAndHealthFloors) {
    struct Case {
        const char* what;
        bool attackerIsHero;
        bool attackerInvisible;
        const char* multiplier;
        mirel::Range range;
        int targetHp;
        int targetMinHp;
        int expectedHp;
    };
    // Damage is the rolled range times the multiplier, taken from 10. Bonuses add up rather than
    // multiply: the potion's 2 and the backstab give 3, so 2 * 3 = 6 leaves 4, not 2. In the last
    // two rows 30 against 10 stops at a floor: minHp 3 for the plain blow, and 1 for the invisible
    // monster although minHp is 0.
    const Case cases[] = {
        {"an unarmed hero", true, false, nullptr, {1, 1}, 10, 0, 9},
        {"a doubled hero", true, false, "2", {3, 3}, 10, 0, 4},
        {"a backstab doubles", true, true, nullptr, {2, 2}, 10, 0, 6},
        {"a backstab with the potion triples", true, true, "2", {2, 2}, 10, 0, 4},
        {"the hero's floor leaves minHp", false, false, nullptr, {30, 30}, 10, 3, 3},
        {"an invisible monster never kills the hero", false, true, nullptr, {30, 30}, 10, 0, 1},
    };
    for (const auto& c : cases) {
        auto h = hero(5, 5, 10);
        auto m = mob(6, 5, 10);
        // Both sides are used through the base type so one loop body serves either direction of
        // attack.
        DvActor& attacker = c.attackerIsHero ? static_cast<DvActor&>(*h) : *m;
        const std::shared_ptr<DvActor> target = c.attackerIsHero ? std::shared_ptr<DvActor>(m) : h;
        attacker.attack = 1000;
        // Each range has equal ends, so the roll is fixed and the expected hp is exact.
        attacker.damage = c.range;
        target->hp = c.targetHp;
        target->minHp = c.targetMinHp;
        if (c.multiplier)
            attacker.specialEffects[Effect::DAMAGE_MULTIPLIER] =
                effect(Effect::DAMAGE_MULTIPLIER, c.multiplier);
        if (c.attackerInvisible) attacker.specialEffects[Effect::INVISIBLE] = effect(Effect::INVISIBLE);
        int kills = 0;
        target->addOnKill([&] { ++kills; });
        // Dropped here so that front() below is the first text raised by this row's blow.
        texts.clear();
        // Backstabs always hit; otherwise attack 1000 against 1 is retried
        // until it lands.
        for (int tries = 0; tries < 5 && target->hp == c.targetHp; ++tries)
            attacker.attackOther(screen.get(), target);
        EXPECT_EQ(target->hp, c.expectedHp) << c.what;
        // Even the blows of 30 must not reach the kill listeners, since the floors keep the target
        // alive.
        EXPECT_EQ(kills, 0) << c.what;
        // Striking ends the attacker's own invisibility, whichever side it is on, and the text
        // differs by side.
        if (c.attackerInvisible) {
            EXPECT_FALSE(attacker.hasEffect(Effect::INVISIBLE)) << c.what;
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.front().text,
                      c.attackerIsHero ? str("POPUP_BACKSTAB")
                                       : str("POPUP_INVIS_BREAK1") + " Kobold " + str("POPUP_INVIS_BREAK2"))
                << c.what;
        }
        // Otherwise this row's monster would still stand on (6, 5) when the next row puts its own
        // there.
        level->removeMobFromLevel(screen.get(), m);
    }
}

TEST_F(MeleeTest, AStepTowardAnInvisibleMonsterRevealsItAndDealsNothing) {
    auto h = hero(5, 5);
    auto m = mob(6, 5);
    m->specialEffects[Effect::INVISIBLE] = effect(Effect::INVISIBLE);
    int hurt = 0, missed = 0;
    m->addOnInjure([&](int) { ++hurt; });
    h->addOnAttackMiss([&](DvActor&, DvActor&) { ++missed; });
    // The step returns true although nobody moves or is hurt: bumping into the unseen monster is
    // itself the action.
    EXPECT_TRUE(h->actInDirection(screen.get(), {1, 0}));
    EXPECT_FALSE(m->hasEffect(Effect::INVISIBLE));
    EXPECT_EQ(m->hp, 10);
    // A bump is neither a hit nor a miss, so neither kind of listener may run.
    EXPECT_EQ(hurt + missed, 0);
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(textsOn(*m).back(), str("POPUP_BUMP1") + " Kobold" + str("POPUP_BUMP2"));
}

TEST_F(MeleeTest, AMonsterBumpingTheInvisibleHeroRevealsItBySixOverSixPlusDefence) {
    auto h = hero(5, 5);
    auto m = mob(6, 5);
    // Makes the chance 6 / (6 + 6) = 0.5.
    h->defense = 6;
    int revealed = 0;
    const int bumps = 3000;
    for (int i = 0; i < bumps; ++i) {
        // A successful bump removes the effect, so it is put back before each try; otherwise later
        // blows would be ordinary attacks on a visible hero.
        h->specialEffects[Effect::INVISIBLE] = effect(Effect::INVISIBLE);
        m->attackOther(screen.get(), h);
        if (!h->hasEffect(Effect::INVISIBLE)) ++revealed;
    }
    EXPECT_NEAR(revealed / double(bumps), 0.5, 0.03);
    // Bumps cost no health, revealing or not, so the hero keeps the 20 it started with.
    EXPECT_EQ(h->hp, 20);
}

TEST_F(MeleeTest, ListenersRunInTheirOrder) {
    auto h = hero(5, 5);
    auto m = mob(6, 5, 10);
    m->healthBar = std::make_shared<mirel::MrlUIBar>(0, 0, 30, 4);
    m->healthBar->visible = false;
    std::vector<std::string> calls;
    // Captures m by reference: a copy of the shared pointer stored in m's own listener list would
    // keep the monster alive for good.
    m->addOnInjure([&](int amount) {
        calls.push_back("injure " + std::to_string(amount) +
                        (m->healthBar->visible ? " bar shown" : " bar hidden"));
    });
    m->addOnInjure([&](int) { calls.push_back("second injure"); });
    m->addOnKill([&] { calls.push_back("kill"); });
    // injureActor does not subtract its amount, so hp is lowered by hand. At 7 of 10 the monster
    // counts as wounded, which lets the bar appear.
    m->hp = 7; // the blow's damage, as attackOther takes it
    h->injureActor(screen.get(), m, 3);
    EXPECT_TRUE(m->healthBar->visible) << "refreshed after the listeners";
    h->killActor(screen.get(), m, 7);
    // A killing blow runs the injure listeners first, in the order they were added, and then the
    // kill listeners. The bar is already shown at the second blow because the first one refreshed
    // it.
    EXPECT_EQ(calls, (std::vector<std::string>{"injure 3 bar hidden", "second injure", "injure 7 bar shown",
                                               "second injure", "kill"}));

    // A miss is told on the attacker's own list.
    auto other = mob(4, 5);
    // A blow for 0 is told as a miss, so one attack is enough whatever the hit roll.
    other->damage = mirel::Range(0, 0);
    std::vector<std::pair<DvActor*, DvActor*>> misses;
    other->addOnAttackMiss([&](DvActor& a, DvActor& t) { misses.emplace_back(&a, &t); });
    h->addOnAttackMiss([&](DvActor&, DvActor&) { FAIL() << "not the target's list"; });
    other->attackOther(screen.get(), h);
    EXPECT_EQ(misses, (std::vector<std::pair<DvActor*, DvActor*>>{{other.get(), h.get()}}));
}

TEST_F(MeleeTest, ExperienceGoesToTheHeroForEveryKillOnItsSide) {
    struct Case {
        const char* what;
        int killerFaction;
        bool killerIsHero;
        int xp;
        std::vector<int> gains;
    };
    // The killer's side decides, not whether it is the hero: side 0 earns the victim's xpValue,
    // side 1 earns nothing. A victim worth 0 is still reported, as a gain of 0.
    const Case cases[] = {
        {"the hero", 0, true, 12, {12}},
        {"a charmed monster", 0, false, 12, {12}},
        {"the hero's mirror copy", 0, false, 12, {12}},
        {"the hero killing a monster worth nothing", 0, true, 0, {0}},
        {"a hostile monster", 1, false, 12, {}},
    };
    for (const auto& c : cases) {
        gains.clear();
        auto h = hero(2, 2);
        recordExperience();
        auto killer = mob(5, 5);
        killer->faction = c.killerFaction;
        auto victim = mob(6, 5);
        // Puts the victim on the side opposite the killer: 1 - 0 = 1, 1 - 1 = 0.
        victim->faction = 1 - c.killerFaction;
        victim->xpValue = c.xp;
        // The victim's hp is left untouched, so its death follows from the killActor call itself.
        if (c.killerIsHero)
            h->killActor(screen.get(), victim, 5);
        else
            killer->killActor(screen.get(), victim, 5);
        EXPECT_EQ(gains, c.gains) << c.what;
        EXPECT_FALSE(victim->isOnLevel()) << c.what;
        level->removeMobFromLevel(screen.get(), killer);
    }
}

TEST_F(MeleeTest, ADeadMonsterFallsAndIsGoneHalfASecondLater) {
    auto h = hero(2, 2);
    auto m = mob(3, 2);
    h->killActor(screen.get(), m, 10);
    // The monster leaves the level and its tile at once, so it no longer blocks or fights, while
    // its sprite stays in the screen's group until the fall ends.
    EXPECT_TRUE(level->mobs.empty());
    EXPECT_TRUE(level->getGameTile(3, 2)->actors.empty());
    EXPECT_DOUBLE_EQ(m->angularVelocity, -225);
    EXPECT_DOUBLE_EQ(m->scaleVelocity.x, -1.3);
    EXPECT_EQ(log->lines, std::vector<std::string>{str("LOG_YOU_KILL")});
    EXPECT_EQ(AnalyticsPlayer::enemiesKilled, 1);
    const auto& members = screen->defaultGroup->members;
    EXPECT_NE(std::find(members.begin(), members.end(), m), members.end()) << "its fall is drawn";
    // 0.4 falls short of the half second and 0.4 + 0.2 = 0.6 is past it, which brackets the moment
    // of removal.
    advance(0.4);
    EXPECT_FALSE(m->dead);
    advance(0.2);
    EXPECT_TRUE(m->dead);
    EXPECT_EQ(std::find(members.begin(), members.end(), m), members.end());
}

// Taking the stairs stops the fall's timer with every other: the fallen
// monster must not stay on the screen over the next floor.
TEST_F(MeleeTest, AFallCutShortByLeavingTheFloorStillLeavesTheScreen) {
    auto h = hero(2, 2);
    auto m = mob(3, 2);
    auto other = mob(5, 5);
    h->killActor(screen.get(), m, 10);
    // Leaves the fall unfinished, with about 0.3 of its half second to go, when the floor changes.
    advance(0.2);
    world->goToNextLevel();
    const auto& members = screen->defaultGroup->members;
    EXPECT_TRUE(m->dead);
    EXPECT_EQ(std::find(members.begin(), members.end(), m), members.end());
    EXPECT_TRUE(other->dead) << "the floor's living monsters go as before";
    EXPECT_TRUE(world->getLevel()->falling.empty());
    // Runs well past the time the fall would have ended, to show that nothing puts the sprite
    // back.
    advance(1);
    EXPECT_EQ(std::find(members.begin(), members.end(), m), members.end());
}

TEST_F(MeleeTest, AMonsterThatHasDiedTakesNoFurtherBlowKillOrExperience) {
    auto h = hero(2, 2);
    recordExperience();
    auto m = mob(3, 2);
    m->xpValue = 20;
    int kills = 0, hurts = 0;
    m->addOnKill([&] { ++kills; });
    m->addOnInjure([&](int) { ++hurts; });
    // Reports one hurt as well as one kill, which is why hurts is 1 at the end and not 0.
    h->killActor(screen.get(), m, 10);
    // A projectile landing after the killing blow, then a second one.
    h->killActor(screen.get(), m, 10);
    h->injureActor(screen.get(), m, 3);
    // The monster is off the level, but m still holds it, so a late blow can reach the object;
    // each of the three entry points must ignore it.
    h->attackOther(screen.get(), m);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(hurts, 1);
    EXPECT_EQ(gains, std::vector<int>{20});
    EXPECT_EQ(AnalyticsPlayer::enemiesKilled, 1);
}

TEST_F(MeleeTest, FurtherBlowsOnTheDyingHeroStillRunListenersLogAndScore) {
    auto h = hero(2, 2);
    recordExperience();
    auto m = mob(3, 2);
    int kills = 0;
    h->addOnKill([&] { ++kills; });
    // The guard that stops blows on a dead monster does not cover the hero: each call runs the
    // kill listeners, the death effect and the log line again.
    m->killActor(screen.get(), h, 30);
    m->killActor(screen.get(), h, 30);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(h->deaths, 2) << "the hero's own death effect decides what a second one does";
    EXPECT_EQ(log->lines, (std::vector<std::string>{str("LOG_KILLS_YOU"), str("LOG_KILLS_YOU")}));
    EXPECT_TRUE(gains.empty());
}

TEST_F(MeleeTest, BlowsBetweenTwoMonstersAreNeitherTheHerosHitsNorItsDodges) {
    hero(2, 2);
    auto charmed = mob(5, 5);
    // Being on the hero's side is what makes this case telling: counting by side instead of by the
    // hero itself would show up in the totals.
    charmed->faction = DvActor::HERO_SIDE;
    charmed->isCharmed = true;
    charmed->attack = 1000;
    charmed->damage = mirel::Range(1, 1);
    auto foe = mob(6, 5, 1000);
    foe->attack = 1000;
    // Every blow of the foe is a miss for 0, the kind that would count as a dodge if the hero were
    // the target.
    foe->damage = mirel::Range(0, 0);
    for (int i = 0; i < 5; ++i) {
        charmed->attackOther(screen.get(), foe);
        foe->attackOther(screen.get(), charmed);
    }
    // Proves that blows did land, so the empty log and zero counters below are not due to five
    // misses.
    EXPECT_LT(foe->hp, 1000);
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(AnalyticsPlayer::beenHit, 0);
    EXPECT_EQ(AnalyticsPlayer::attacksDodged, 0);
}
