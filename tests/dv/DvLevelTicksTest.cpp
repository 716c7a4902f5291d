/*
 * Runs whole turns of a floor through ticks and checks who gains action points, who acts, which
 * timers end and what happens when monsters leave. Scripted monsters stand in for real ones: a
 * Statue records its acts, and a Wrecker removes others and itself in the middle of a tick. The
 * helper turn sets the hero's points, runs ticks and reads the length of the turn from the floor's
 * discovery counter. The later tests use that counter directly for the monster sent to a dawdling
 * hero, then follow removals up to the clearing of the last floor, the saved game and the ending.
 */
#include "data/SaveSystem.h"
#include "dv/FloorFixture.h"

namespace {

// A monster that never moves and reports each act as its script says.
class Statue : public dv::DvMob {
public:
    explicit Statue(double px, double py, bool reports = true) : DvMob(px, py), acts(reports) {}
    bool act(mirel::MrlState*) override {
        ++turns;
        // Noted during the act, before the floor takes the points away, so a test can tell the
        // points at the act from those left after the turn.
        pointsAtAct.push_back(actionPoints);
        return acts;
    }
    // What act returns. With false the floor treats the monster as not having acted: it keeps its
    // points and is asked again on the next tick.
    bool acts;
    int turns = 0;
    std::vector<int> pointsAtAct;
};

// A monster whose act takes others, and itself, off the floor.
class Wrecker : public dv::DvMob {
public:
    using DvMob::DvMob;
    // Strong references, cleared during the act so that the Wrecker doesn't keep its victims
    // alive.
    std::vector<std::shared_ptr<dv::DvMob>> victims;
    bool act(mirel::MrlState* screen) override {
        auto floor = data::Registery::getLevel();
        for (const auto& v : victims) {
            floor->removeMobFromLevel(screen, v);
            v->destroy();
        }
        victims.clear();
        // Removing itself from the floor may drop the last other reference. This one keeps the
        // object alive until act has returned.
        const auto me = std::static_pointer_cast<dv::DvMob>(shared_from_this());
        floor->removeMobFromLevel(screen, me);
        destroy();
        return true;
    }
};

class DvLevelTicksTest : public FloorTest {
protected:
    std::shared_ptr<Statue> statue(int tx, int ty, int speed, bool acts = true) {
        auto s = std::make_shared<Statue>(tx * 32.0, ty * 32.0, acts);
        // Built directly and not by the factory, so health and speed have to be set by hand. The
        // recompute after them makes the new speed count.
        s->maxHp = s->hp = 10;
        s->speed = speed;
        s->stats.recompute();
        level->addMobToLevel(screen.get(), s);
        return s;
    }
    // The hero of the given speed, its turn started at the given points.
    int turn(dv::DvActor& who, int points) {
        who.actionPoints = points;
        // The floor adds one to this counter per tick, so starting from 0 its final value is the
        // length of the turn. Removing a monster can lower it, so tests where monsters leave
        // during the turn ignore the result.
        const double before = level->ticksSinceNewDiscovery = 0;
        level->ticks(screen.get(), std::dynamic_pointer_cast<dv::Actor>(who.shared_from_this()));
        return static_cast<int>(level->ticksSinceNewDiscovery - before);
    }
};

TEST_F(DvLevelTicksTest, ATurnLastsTheTicksTheHeroNeedsForSixtyPoints) {
    auto hero = makePlayer("FIGHTER", 5, 5);
    struct Case {
        int speed, start, ticks;
    };
    // Each tick adds the speed to the points until 60 is reached: from 0 at speed 5 that is 12
    // ticks, from 30 only 6, and at speed 10 again 6.
    for (const Case& c : {Case{5, 0, 12}, Case{5, 30, 6}, Case{10, 0, 6}}) {
        hero->speed = c.speed;
        hero->stats.recompute();
        EXPECT_EQ(turn(*hero, c.start), c.ticks) << c.speed << " from " << c.start;
    }
}

TEST_F(DvLevelTicksTest, AMonsterActsAtSixtyLosesTheRestAndOneThatDidNotActKeepsItsPoints) {
    auto hero = makePlayer("FIGHTER", 5, 5);
    hero->speed = 5;
    hero->stats.recompute();
    auto quick = statue(20, 20, 8);
    auto idle = statue(25, 25, 8, false);
    turn(*hero, 0);
    EXPECT_EQ(quick->pointsAtAct, std::vector<int>{64});
    // The hero's turn is 12 ticks. At speed 8 the statue reaches 64 in tick 8, acts and drops to
    // 0, then gains 4 times 8. Had the surplus of 4 been kept, this would be 36.
    EXPECT_EQ(quick->actionPoints, 32);
    // Asked again each tick from 64 on: ticks 8 to 12.
    EXPECT_EQ(idle->turns, 5);
    EXPECT_EQ(idle->actionPoints, 96);
}

TEST_F(DvLevelTicksTest, TimersRunOutInTheirTickAndSpellsChargeByTheirStatistic) {
    auto hero = makePlayer("WIZARD", 5, 5, true);
    // Speed 20 makes a turn exactly 3 ticks long, the length of the timer below and the factor in
    // the spell check.
    hero->speed = 20;
    hero->stats.recompute();
    hero->addBuff("attack", 2);
    // The timer carries the same statistic and amount as the buff added by hand, so that its end
    // takes exactly that buff away.
    hero->addTimer(std::make_shared<dv::DvTimer>(3, "attack", 2));
    log->lines.clear();
    turn(*hero, 0);
    // getBuff includes what the equipment gives, so that part is subtracted to leave the timed
    // buff alone.
    EXPECT_EQ(hero->getBuff("attack") - hero->bag->equippedBuff("attack"), 0);
    EXPECT_TRUE(hero->timers.empty());
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0], str("LOG_EXPIRED_TIMER") + " attack");
    // A spell charged by spirit gains it per tick, capped; one charged by
    // experience gains nothing.
    auto spells = hero->bag->spells();
    while (auto spell = spells.next()) {
        // Charge is set to 0 just before each spell's own turn, because earlier turns in this loop
        // charged it as well.
        const int before = spell->statPoints = 0;
        turn(*hero, 0);
        if (spell->stat == "xp")
            EXPECT_EQ(spell->statPoints, before);
        else
            EXPECT_EQ(spell->statPoints,
                      std::min(spell->statPointsRequired, 3 * hero->stats.get(*spell->stat)));
    }
}

TEST_F(DvLevelTicksTest, AMirrorEndingMidListLetsTheMonsterBehindItTickTheSameTick) {
    auto hero = makePlayer("FIGHTER", 5, 5);
    // One tick gives the hero 60 points, so the turn is a single tick. A statue of speed 1 then
    // shows its number of ticks as points: 0 would mean skipped, 2 ticked twice.
    hero->speed = 60;
    hero->stats.recompute();
    auto before = statue(20, 20, 1);
    auto mirror = level->createAndAddMirror(mirel::MrlPoint(21, 20), 1, true, hero);
    auto effect = std::make_shared<dv::DvSpecialEffectValue>();
    effect->name = dv::DvSpecialEffectValue::MAGIC_MIRROR;
    mirror->specialEffects[effect->name] = effect;
    // This timer carries no statistic, just the mirror effect, and runs out in the first tick. The
    // mirror then leaves while the floor is still going through its monsters.
    mirror->addTimer(std::make_shared<dv::DvTimer>(1, std::nullopt, -1, effect));
    auto behind = statue(22, 20, 1);
    turn(*hero, 0);
    EXPECT_FALSE(mirror->isOnLevel());
    EXPECT_EQ(before->actionPoints, 1);
    EXPECT_EQ(behind->actionPoints, 1);
    EXPECT_EQ(level->mobs.size(), 2u);
}

TEST_F(DvLevelTicksTest, MonstersLeavingDuringTheirTickAreNeverTouchedAgain) {
    auto hero = makePlayer("FIGHTER", 5, 5);
    hero->speed = 5;
    hero->stats.recompute();
    auto first = statue(20, 20, 1);
    auto wrecker = std::make_shared<Wrecker>(22 * 32.0, 20 * 32.0);
    wrecker->maxHp = wrecker->hp = 10;
    // Fast enough to act in the first of the hero's 12 ticks, which leaves 11 more in which a
    // stale entry would be noticed.
    wrecker->speed = 60;
    wrecker->stats.recompute();
    level->addMobToLevel(screen.get(), wrecker);
    auto last = statue(24, 20, 1);
    // One victim stands before the Wrecker in the list and one after it, so the walk loses entries
    // on both sides as well as the current one.
    wrecker->victims = {first, last};
    std::weak_ptr<dv::DvMob> gone = wrecker;
    // The test gives up its own references so that the monsters really die. The weak pointer then
    // tells whether something still holds the Wrecker.
    wrecker.reset();
    first.reset();
    last.reset();
    turn(*hero, 0);
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(level->mobs.empty());
}

TEST_F(DvLevelTicksTest, AHeroWhoCannotGainPointsEndsTheTurnWithALogLine) {
    auto hero = makePlayer("FIGHTER", 5, 5);
    hero->speed = 0;
    hero->stats.recompute();
    auto other = statue(20, 20, 6);
    log->lines.clear();
    turn(*hero, 0);
    EXPECT_LT(hero->actionPoints, 60);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_NE(log->lines[0].find("cannot gain action points"), std::string::npos);
    // A timed speed penalty that will end keeps the turn running until it does.
    hero->speed = 5;
    // Cancels the speed of 5 exactly, so the hero gains nothing while the penalty lasts.
    hero->addBuff("speed", -5);
    hero->addTimer(std::make_shared<dv::DvTimer>(4, "speed", -5));
    // Ticks 1 to 3 add nothing and ticks 4 to 15 add 5 each, which makes 60.
    const int ticks = turn(*hero, 0);
    // The penalty ends in the fourth tick, which already gains 5.
    EXPECT_EQ(ticks, 3 + 12);
    EXPECT_GE(hero->actionPoints, 60);
}

TEST_F(DvLevelTicksTest, TheEncouragingMonsterComesToADawdlerOnlyPastTheThreshold) {
    goTo(3);
    auto hero = makePlayer("FIGHTER", 0, 0);
    const auto start = *level->startingLocation;
    hero->setTilePos(static_cast<int>(start.x), static_cast<int>(start.y));
    level->updateFieldOfView(screen.get());
    const size_t count = level->mobs.size();
    // Exactly 480 is still below the trigger; the loop further down uses 481, the first value that
    // counts.
    level->ticksSinceNewDiscovery = 480;
    for (int i = 0; i < 50; ++i)
        level->tryToSpawnEncouragingMonster();
    EXPECT_EQ(level->mobs.size(), count);

    int spawned = 0, tries = 0;
    while (tries < 2000) {
        ++tries;
        // Set again for each try, because a successful one takes at least 300 off the counter and
        // would stop the next from starting.
        level->ticksSinceNewDiscovery = 481;
        const size_t had = level->mobs.size();
        level->tryToSpawnEncouragingMonster();
        if (level->mobs.size() == had) continue;
        ++spawned;
        const auto made = std::static_pointer_cast<dv::DvMob>(level->mobs.back());
        EXPECT_EQ(made->xpValue, 0);
        EXPECT_LE(level->ticksSinceNewDiscovery, 481 - 300);
        EXPECT_EQ(textsOn(*made).back(), str("NOTIFY_EXPLORE"));
        // Frees the tile again, so that earlier arrivals don't use up the free tiles in sight.
        level->removeMobFromLevel(screen.get(), level->mobs.back());
    }
    // 0.6 per turn, less the turns where no free tile in sight was drawn.
    EXPECT_GT(spawned / double(tries), 0.4);
    EXPECT_LT(spawned / double(tries), 0.62);

    // On the last floor the counter starts again and nobody comes.
    goTo(7);
    hero->setTilePos(static_cast<int>(level->startingLocation->x),
                     static_cast<int>(level->startingLocation->y));
    level->updateFieldOfView(screen.get());
    const size_t last = level->mobs.size();
    for (int i = 0; i < 20; ++i) {
        level->ticksSinceNewDiscovery = 481;
        level->tryToSpawnEncouragingMonster();
        // A try either resets the counter or, when the chance fails, leaves it as it was.
        EXPECT_TRUE(level->ticksSinceNewDiscovery == 0 || level->ticksSinceNewDiscovery == 481);
    }
    EXPECT_EQ(level->mobs.size(), last);
}

TEST_F(DvLevelTicksTest, AFloorIsClearedWhenNoMonsterWorthExperienceIsLeftACharmedOneCounting) {
    // A reference and not a copy, so the checks below see endings counted after this line.
    const int& endings = view->endings;
    makePlayer("FIGHTER", 1, 1);
    draw({"", ".................."}, mirel::MrlPoint(1, 1), 7);
    auto hostile = mob(10, 1);
    hostile->xpValue = 5;
    auto charmed = mob(12, 1);
    charmed->xpValue = 5;
    charmed->faction = dv::DvActor::HERO_SIDE;
    charmed->isCharmed = true;
    auto mirror = mob(14, 1);
    mirror->xpValue = 0;
    mirror->faction = dv::DvActor::HERO_SIDE;
    // High enough to show the deduction: removing the hostile monster takes 240 off, leaving 760.
    level->ticksSinceNewDiscovery = 1000;
    level->removeMobFromLevel(screen.get(), hostile);
    EXPECT_EQ(level->ticksSinceNewDiscovery, 760);
    EXPECT_EQ(endings, 0);
    level->removeMobFromLevel(screen.get(), charmed);
    // The mirror is still on the floor, but with no experience value it doesn't hold up the
    // clearing.
    EXPECT_EQ(endings, 1);
}

TEST_F(DvLevelTicksTest, ClearingTheLastFloorClearsTheSaveAndStartsTheEndingOnce) {
    const int& endings = view->endings;
    auto hero = makePlayer("FIGHTER", 5, 5);
    // Without a save in place the later check that it survived would prove nothing.
    ASSERT_TRUE(data::SaveSystem::save());
    // Clearing floors 0 to 6 changes nothing in play.
    auto last = mob(10, 10);
    last->xpValue = 5;
    level->removeMobFromLevel(screen.get(), last);
    EXPECT_TRUE(data::SaveSystem::getLoadIO()->hasSave());
    EXPECT_EQ(endings, 0);

    draw({"", ".............."}, mirel::MrlPoint(1, 1), 7);
    hero->setTilePos(1, 1);
    ASSERT_TRUE(data::SaveSystem::save());
    auto boss = monster("minotaur_axe", 10, 1);
    auto afterwards = monster("bandit_knives", 12, 1);
    // Worth nothing, so the boss's removal clears the floor while this monster still stands.
    // Removing it later must not start a second ending.
    afterwards->xpValue = 0;
    level->removeMobFromLevel(screen.get(), boss);
    EXPECT_FALSE(data::SaveSystem::getLoadIO()->hasSave());
    EXPECT_EQ(endings, 1);
    level->removeMobFromLevel(screen.get(), afterwards);
    EXPECT_EQ(endings, 1);
}

TEST_F(DvLevelTicksTest, LeavingTheLastFloorUnclearedNeitherEndsTheGameNorLosesTheSave) {
    const int& endings = view->endings;
    makePlayer("FIGHTER", 5, 5);
    goTo(7);
    ASSERT_TRUE(data::SaveSystem::save());
    // Called on a floor still full of monsters: tearing it down must not be taken for clearing it.
    level->destroy();
    EXPECT_EQ(endings, 0);
    EXPECT_TRUE(data::SaveSystem::getLoadIO()->hasSave());
}

} // namespace
