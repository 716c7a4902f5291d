/*
 * Puts monsters on small hand-drawn maps next to a hero and checks what one act, one awareness
 * update or one casting attempt does to position, awareness and charges. States a monster would
 * reach by chance, such as being seen or aware, are set by hand, so that the act under test starts
 * from a known point. Behaviour that is random is repeated and compared with a rate. The last test
 * follows monsters through the save: written as blocks, read back as records, then built again.
 */
#include "dv/FloorFixture.h"

#include <set>

namespace {

using dv::DvMob;
using Effect = dv::DvSpecialEffectValue;

class DvMobTest : public FloorTest {
protected:
    // Sets nothing but the name. The effects map is keyed by name too, so callers use one constant
    // for both the key and the effect.
    static dv::DvSpecialEffectValuePtr effect(const char* name) {
        auto e = std::make_shared<Effect>();
        e->name = name;
        return e;
    }
    // Writes the sight straight onto the tile the monster stands on now, without computing a field
    // of view; a monster that moves afterwards leaves the setting behind.
    static void inSight(dv::Level& floor, const DvMob& m) {
        floor.getGameTile(m.getTilePos()->x, m.getTilePos()->y)->visibility = mirel::Visibility::IN_SIGHT;
    }
    static void outOfSight(dv::Level& floor, const DvMob& m) {
        floor.getGameTile(m.getTilePos()->x, m.getTilePos()->y)->visibility = mirel::Visibility::SEEN;
    }
};

TEST_F(DvMobTest, AnUnseenMonsterWandersAndItsRandomStepIntoTheHeroIsABlow) {
    // A pocket whose one way out is the hero's tile.
    draw({"", "#..", "", ""}, mirel::MrlPoint(1, 1));
    auto hero = makePlayer("FIGHTER", 2, 1);
    auto m = monster("bandit_knives", 1, 1);
    int swings = 0;
    m->addOnAttackMiss([&](dv::DvActor&, dv::DvActor&) { ++swings; });
    const int hp = hero->hp;
    for (int i = 0; i < 20; ++i) {
        // Cleared by hand so that an act does not start with the mark of a blow from the round
        // before.
        m->justAttacked = false;
        EXPECT_TRUE(m->act(screen.get()));
    }
    EXPECT_TRUE(m->neverSeen);
    EXPECT_EQ(m->getTilePos()->x, 1);
    // A blow that lands lowers health and one that misses runs the listener, so either proves that
    // a step turned into an attack.
    EXPECT_TRUE(hero->hp < hp || swings > 0);
}

TEST_F(DvMobTest, AwarenessComesInSightGoesWithAnInvisibleHeroAndLastsFourActsOutOfSight) {
    auto hero = makePlayer("FIGHTER", 5, 5);
    auto m = monster("bandit_knives", 20, 20);
    inSight(*level, *m);
    int full = 0;
    for (int i = 0; i < 400; ++i) {
        // Back to 0 each round, which makes the 400 updates separate chances to notice the hero.
        m->aware = 0;
        m->updateAwareness();
        full += m->aware == 5;
    }
    // The tolerance accepts 272 to 328 successes out of 400, over three standard deviations either
    // way.
    EXPECT_NEAR(full / 400.0, 0.75, 0.07);
    EXPECT_FALSE(m->neverSeen);
    m->aware = 5;
    m->updateAwareness();
    EXPECT_EQ(m->aware, 5) << "stays aware while in sight";
    outOfSight(*level, *m);
    // From 5, each update out of sight takes one away: four values above 0, then 0. The sixth
    // update shows that the count stops there.
    std::vector<int> fading;
    for (int i = 0; i < 6; ++i) {
        m->updateAwareness();
        fading.push_back(m->aware);
    }
    EXPECT_EQ(fading, (std::vector<int>{4, 3, 2, 1, 0, 0}));
    inSight(*level, *m);
    // Raised again because the fading above ended at 0. Invisibility drops it to 0 at once, where
    // fading would leave 4.
    m->aware = 5;
    hero->specialEffects[Effect::INVISIBLE] = effect(Effect::INVISIBLE);
    m->updateAwareness();
    EXPECT_EQ(m->aware, 0);
}

TEST_F(DvMobTest, AnAwareMonsterFollowsThePathAndAnAfraidOneStepsAway) {
    // A corridor bending round a wall: the way to the hero goes down first.
    draw({"", "....#....", "........."}, mirel::MrlPoint(1, 1));
    auto hero = makePlayer("FIGHTER", 7, 1);
    auto m = monster("bandit_knives", 3, 1);
    m->neverSeen = false;
    m->aware = 4;
    EXPECT_TRUE(m->act(screen.get()));
    // The wall at x 4 blocks the straight way, so the first step of the path is down to (3, 2).
    const auto next = *m->getTilePos();
    EXPECT_EQ(next.x, 3);
    EXPECT_EQ(next.y, 2);

    // Afraid with open floor behind: the step is the path's, reversed.
    draw({"", "#........"}, mirel::MrlPoint(1, 1));
    hero->setTilePos(7, 1);
    // With the hero at 7, the path's step from 4 would go to 5; reversed, it goes to 3.
    auto scared = monster("bandit_knives", 4, 1);
    scared->neverSeen = false;
    scared->aware = 4;
    scared->specialEffects[Effect::FEAR] = effect(Effect::FEAR);
    EXPECT_TRUE(scared->act(screen.get()));
    EXPECT_EQ(scared->getTilePos()->x, 3);

    // Afraid with a wall behind: a random step instead, never into the wall.
    auto cornered = monster("bandit_knives", 1, 1);
    // The reversed step would end in the wall at x 0. In this corridor the free neighbour is x 2,
    // so even a random step has a fixed result.
    cornered->neverSeen = false;
    cornered->aware = 4;
    cornered->specialEffects[Effect::FEAR] = effect(Effect::FEAR);
    EXPECT_TRUE(cornered->act(screen.get()));
    EXPECT_EQ(cornered->getTilePos()->x, 2);
}

TEST_F(DvMobTest, NoPathMeansTheHuntIsGivenUpAndADeadEndUsesTheTurn) {
    // Two single cells, at x 1 and x 3, with a wall between them: neither has a way out.
    draw({"", "#.#.", "", ""}, mirel::MrlPoint(1, 1));
    makePlayer("FIGHTER", 3, 1);
    auto m = monster("bandit_knives", 1, 1);
    m->neverSeen = false;
    m->aware = 4;
    EXPECT_TRUE(m->act(screen.get()));
    // Awareness falls from 4 to 0 in one act instead of fading by one.
    EXPECT_EQ(m->aware, 0);
    EXPECT_EQ(m->getTilePos()->x, 1);
    // Unaware and walled in: the turn goes without a step.
    EXPECT_TRUE(m->act(screen.get()));
    EXPECT_EQ(m->getTilePos()->x, 1);
}

TEST_F(DvMobTest, CastingNeedsTheChanceAChargeAndNoFearForAimedSpells) {
    auto hero = makePlayer("FIGHTER", 16, 16);
    level->updateFieldOfView(screen.get());
    auto mage = monster("kobold_mage", 18, 16);
    auto teleport = mage->bag->spells().next();
    ASSERT_TRUE(teleport);
    ASSERT_TRUE(teleport->targetsEmptyTile);
    int casts = 0;
    const int tries = 600;
    for (int i = 0; i < tries; ++i) {
        hero->setTilePos(16, 16);
        level->updateFieldOfView(screen.get());
        // A cast spends the whole charge, so it is refilled before each try; what then varies is
        // the chance.
        teleport->statPoints = teleport->statPointsRequired;
        if (mage->tryToCastSpell(hero)) {
            ++casts;
            EXPECT_EQ(teleport->statPoints, 0);
            const auto at = *mage->getTilePos();
            // The mage is the one actor on the tile where it landed, so the teleport picked an
            // empty tile and entered the mage in its list.
            EXPECT_EQ(level->getGameTile(at.x, at.y)->actors.size(), 1u);
        }
    }
    EXPECT_NEAR(casts / double(tries), 0.4, 0.07);
    // Not charged: no cast.
    teleport->statPoints = 0;
    // One refusal could be mere chance at a casting rate of 0.4; fifty in a row practically
    // cannot.
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(mage->tryToCastSpell(hero));

    auto spider = monster("spider_yellow", 20, 20);
    spider->specialEffects[Effect::FEAR] = effect(Effect::FEAR);
    auto freeze = spider->bag->spells().next();
    ASSERT_TRUE(freeze && freeze->targetsOther);
    for (int i = 0; i < 100; ++i) {
        // Fully charged on each try, so a missing charge cannot be the reason for the refusal.
        freeze->statPoints = freeze->statPointsRequired;
        EXPECT_FALSE(spider->tryToCastSpell(hero));
    }
}

TEST_F(DvMobTest, AMonsterRecordEndsWithOneChargePerSpellOfItsRow) {
    auto bandit = monster("bandit_knives", 3, 3);
    auto elemental = monster("elemental_green", 5, 5);
    auto spells = elemental->bag->spells();
    std::vector<std::shared_ptr<dv::DvItem>> own;
    while (auto s = spells.next())
        own.push_back(s);
    ASSERT_EQ(own.size(), 2u);
    // Different values show up swapped charges; the cap keeps them within what each spell can
    // hold.
    own[0]->statPoints = std::min(7, own[0]->statPointsRequired);
    own[1]->statPoints = std::min(9, own[1]->statPointsRequired);
    // A caster's mirror, which has no spells, just before a bandit.
    auto mirror = level->createAndAddMirror(mirel::MrlPoint(6, 6), 1, true, elemental);
    MemorySaveIO io;
    for (const auto& m : {bandit, elemental, mirror, bandit})
        m->save(io);
    // Takes the last two integers of a block, whose end is the start of the next block or, for the
    // last one, the end of the list.
    const auto charges = [&](size_t block) {
        const size_t end = block + 1 < io.blockInts.size() ? io.blockInts[block + 1] : io.ints.size();
        return std::vector<int32_t>(io.ints.begin() + static_cast<long>(end) - 2,
                                    io.ints.begin() + static_cast<long>(end));
    };
    EXPECT_EQ(charges(1), (std::vector<int32_t>{own[0]->statPoints, own[1]->statPoints}));

    std::vector<DvMob::Record> read;
    // Passing the previous position finds the next block of that name; a negative result ends the
    // search.
    for (int at = io.seekToBlock("Mob"); at >= 0; at = io.seekToBlock("Mob", at))
        read.push_back(DvMob::Record::read(io));
    ASSERT_EQ(read.size(), 4u);
    EXPECT_TRUE(read[0].charges.empty());
    EXPECT_EQ(read[1].charges, (std::vector<int>{own[0]->statPoints, own[1]->statPoints}));
    EXPECT_TRUE(read[2].charges.empty()) << "the mirror reads nothing of the next block";
    EXPECT_EQ(read[3].hp, bandit->hp);
    EXPECT_EQ(read[3].typeName, "bandit_knives");

    const auto rebuilt = DvMob::build(read[1], screen.get(), level.get());
    auto back = rebuilt->bag->spells();
    EXPECT_EQ(back.next()->statPoints, own[0]->statPoints);
    EXPECT_EQ(back.next()->statPoints, own[1]->statPoints);
    // The mirror's record carries its caster's type name but no charges, so the number of charges
    // cannot be taken from the type's row alone.
    const auto copy = DvMob::build(read[2], screen.get(), level.get());
    EXPECT_EQ(copy->typeName, "elemental_green");
    EXPECT_EQ(copy->maxHp, mirror->maxHp);
}

} // namespace
