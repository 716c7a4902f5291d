/*
 * Checks what a creature does outside the blow itself: its effective statistics, its step, its
 * health bar, its choice of target and its dodge. Most of it goes through actInDirection, where
 * one call may move, attack, break a chest or be refused; the return value tells whether anything
 * was done, and justAttacked tells an attack from a move. Positions come in two units, tiles for
 * getTilePos and pixels for x and y, at 32 pixels a tile. Time passes only when a test calls
 * advance or update, so animations can be examined halfway.
 */
#include "CreatureFixture.h"

#include "dv/DvChest.h"
#include "mirel/MrlUIBar.h"
#include "mirel/Visibility.h"

using dv::DvActor;
using dv::EffectiveStats;

namespace {

// Records where the sprite is drawn.
class DrawnMob : public dv::DvMob {
public:
    using DvMob::DvMob;
    // One entry per draw, in pixels, with any dodge offset still included.
    std::vector<mirel::MrlPoint> drawnAt;
    // Does not call the base method, so rendering here records the position and draws nothing.
    void renderSprite() override { drawnAt.emplace_back(x, y); }
};

} // namespace

TEST_F(CreatureTest, EffectiveStatsFloorTheirTerms) {
    struct Case {
        const char* what;
        int base;
        int buff;
        const char* stat;
        int expected;
    };
    // Each statistic is base plus buff with its own floor. Spirit stops at 1, so 2 - 5 gives 1,
    // while attack with the same numbers gives 0. Speed has one more rule: a base of 0 stays 0, so
    // 0 + 6 is 0 and not 6, and a creature that cannot move is not set going by haste.
    const Case cases[] = {
        {"speed adds its buff", 5, 2, EffectiveStats::SPEED, 7},
        {"speed 0 stays 0 whatever hastes it", 0, 6, EffectiveStats::SPEED, 0},
        {"speed floors at 0", 3, -5, EffectiveStats::SPEED, 0},
        {"spirit floors at 1", 2, -5, EffectiveStats::SPIRIT, 1},
        {"attack floors at 0", 2, -5, EffectiveStats::ATTACK, 0},
        {"defense floors at 0", 1, -3, EffectiveStats::DEFENSE, 0},
        {"life is maxHp plus buff", 10, 4, EffectiveStats::LIFE, 14},
        {"life floors at 0", 10, -14, EffectiveStats::LIFE, 0},
    };
    for (const auto& c : cases) {
        auto m = mob(3, 3);
        // A std::string makes the comparisons below go by content; two const char pointers would
        // be compared by address.
        const std::string stat = c.stat;
        if (stat == EffectiveStats::SPEED)
            m->speed = c.base;
        else if (stat == EffectiveStats::SPIRIT)
            m->spirit = c.base;
        else if (stat == EffectiveStats::ATTACK)
            m->attack = c.base;
        else if (stat == EffectiveStats::DEFENSE)
            m->defense = c.base;
        else
            m->maxHp = c.base;
        // The base was written straight into the field, so the cached statistics are rebuilt by
        // hand before the buff is added.
        m->stats.recompute();
        // addBuff alone brings the cache up to date.
        m->addBuff(c.stat, c.buff);
        EXPECT_EQ(m->stats.get(c.stat), c.expected) << c.what;
    }
}

TEST_F(CreatureTest, UnknownStatisticCountsZeroAndAddBuffCreatesIt) {
    auto m = mob(3, 3);
    // Asking for a name that was never buffed gives 0 and is not an error.
    EXPECT_EQ(m->getBuff("luck"), 0);
    m->addBuff("luck", 2);
    EXPECT_EQ(m->getBuff("luck"), 2);
}

TEST_F(CreatureTest, StepAttacksTheCreatureAddedLastToTheTile) {
    auto h = hero(5, 5);
    mob(6, 5);
    auto last = mob(6, 5);
    // A blow for 0 is a miss, which names its target.
    h->damage = mirel::Range(0, 0);
    DvActor* target = nullptr;
    h->addOnAttackMiss([&](DvActor& attacker, DvActor& t) {
        EXPECT_EQ(&attacker, h.get());
        target = &t;
    });
    // An attack counts as a completed action, so the call returns true even though the hero stays
    // on its tile.
    EXPECT_TRUE(h->actInDirection(screen.get(), {1, 0}));
    EXPECT_TRUE(h->justAttacked);
    EXPECT_EQ(target, last.get());
    EXPECT_EQ(h->getTilePos()->x, 5);
}

TEST_F(CreatureTest, StepTowardTheSameSideIsRefusedAndTheHeroMayAttackACharmedMonster) {
    auto a = mob(5, 5);
    auto b = mob(6, 5);
    // Both monsters are on the same side, so the first can neither strike the second nor share its
    // tile.
    EXPECT_FALSE(a->actInDirection(screen.get(), {1, 0}));
    EXPECT_EQ(a->getTilePos()->x, 5);

    auto h = hero(7, 5);
    // Now hero and target share a side too, yet the hero's step becomes an attack: the refusal
    // above does not protect a charmed monster from the hero.
    b->faction = DvActor::HERO_SIDE;
    b->isCharmed = true;
    EXPECT_TRUE(h->actInDirection(screen.get(), {-1, 0}));
    EXPECT_TRUE(h->justAttacked);
}

TEST_F(CreatureTest, StepIntoAWallOrOffTheMapChangesNothing) {
    auto m = mob(1, 1);
    // Set beforehand to show that even a refused step clears the flag left from an earlier turn.
    m->justAttacked = true;
    const int facing = m->getFacing();
    EXPECT_FALSE(m->actInDirection(screen.get(), {-1, 0}));
    EXPECT_FALSE(m->justAttacked);
    // The refused step was horizontal, so a turn made before the wall check would show here.
    EXPECT_EQ(m->getFacing(), facing);
    EXPECT_EQ(m->getTilePos()->x, 1);
}

TEST_F(CreatureTest, StepMovesBetweenTileListsAndTellsTheMoveListeners) {
    auto m = mob(4, 4);
    std::vector<DvActor*> moved;
    m->addOnMove([&](DvActor& c) {
        moved.push_back(&c);
        // The listeners run once the animation has started.
        EXPECT_TRUE(c.isMoving);
    });
    // The monster's visibility follows the tile it enters, so this tile has to be in sight for the
    // check below.
    level->getGameTile(5, 4)->visibility = mirel::Visibility::IN_SIGHT;
    EXPECT_TRUE(m->actInDirection(screen.get(), {1, 0}));
    EXPECT_EQ(moved, std::vector<DvActor*>{m.get()});
    // The tile lists change as soon as the step is taken, while the sprite is still on its way;
    // whoever looks up the tile finds the monster at its destination.
    EXPECT_TRUE(level->getGameTile(4, 4)->actors.empty());
    ASSERT_EQ(level->getGameTile(5, 4)->actors.size(), 1u);
    EXPECT_TRUE(m->visible);
    // The move is still running after 0.1 and over by 0.2, when x has reached 5 * 32 = 160.
    advance(0.1);
    EXPECT_TRUE(m->isMoving);
    advance(0.1);
    EXPECT_FALSE(m->isMoving);
    EXPECT_DOUBLE_EQ(m->x, 5 * 32.0);

    // Into a tile out of sight the monster is hidden.
    EXPECT_TRUE(m->actInDirection(screen.get(), {0, 1}));
    EXPECT_FALSE(m->visible);
}

TEST_F(CreatureTest, HeroBustsAChestInPlaceAndAMonsterWalksOverLoot) {
    auto h = hero(5, 5);
    auto chest = std::make_shared<dv::DvChest>(6 * 32.0, 5 * 32.0);
    level->addLootToLevel(screen.get(), chest);
    int busts = 0;
    // Counts breaks, to tell a broken chest from one that was merely stepped on or attacked twice.
    chest->addOnBust([&](dv::DvChest&) { ++busts; });
    EXPECT_TRUE(h->actInDirection(screen.get(), {1, 0}));
    EXPECT_TRUE(h->justAttacked);
    EXPECT_EQ(busts, 1);
    EXPECT_EQ(h->getTilePos()->x, 5);
    // Read before the monster arrives: one item remains on the tile, and the cast shows that it is
    // no longer the chest.
    const auto& left = level->getGameTile(6, 5)->loots;
    ASSERT_EQ(left.size(), 1u) << "the chest's loot lies in its place";
    EXPECT_FALSE(std::dynamic_pointer_cast<dv::DvChest>(left.front()));

    auto m = mob(7, 5);
    // Loot does not stop a monster: the step is an ordinary move onto the tile, and the bust count
    // stays at 1.
    EXPECT_TRUE(m->actInDirection(screen.get(), {-1, 0}));
    EXPECT_EQ(busts, 1);
    EXPECT_EQ(m->getTilePos()->x, 6);
}

TEST_F(CreatureTest, FacingFollowsTheHorizontalStepTheHeroTheOtherWayRound) {
    auto m = mob(5, 5);
    auto h = hero(5, 10);
    // For a monster a step to the right gives LEFT, the reverse of the hero. A vertical step keeps
    // the last facing, and a diagonal one goes by its horizontal part, as the hero's {-1, 1}
    // shows.
    EXPECT_TRUE(m->actInDirection(screen.get(), {1, 0}));
    EXPECT_EQ(m->getFacing(), mirel::MrlSprite::LEFT);
    EXPECT_TRUE(m->actInDirection(screen.get(), {0, 1}));
    EXPECT_EQ(m->getFacing(), mirel::MrlSprite::LEFT);
    EXPECT_TRUE(m->actInDirection(screen.get(), {-1, 0}));
    EXPECT_EQ(m->getFacing(), mirel::MrlSprite::RIGHT);
    EXPECT_TRUE(h->actInDirection(screen.get(), {1, 0}));
    EXPECT_EQ(h->getFacing(), mirel::MrlSprite::RIGHT);
    EXPECT_TRUE(h->actInDirection(screen.get(), {-1, 1}));
    EXPECT_EQ(h->getFacing(), mirel::MrlSprite::LEFT);
}

TEST_F(CreatureTest, HealthBarShowsOnlyForAVisibleWoundedCreatureThatCanBeSeen) {
    struct Case {
        const char* what;
        int hp;
        bool visible;
        bool invisible;
        int faction;
        bool shown;
    };
    // The bar needs hp above 0 and below the full 10, a visible sprite, and no invisibility unless
    // the creature is on side 0, the hero's. Rows two to five each break one of these conditions.
    const Case cases[] = {
        {"wounded and in sight", 5, true, false, 1, true},
        {"full health", 10, true, false, 1, false},
        {"no health", 0, true, false, 1, false},
        {"out of sight", 5, false, false, 1, false},
        {"an invisible monster", 5, true, true, 1, false},
        {"an invisible charmed monster", 5, true, true, 0, true},
    };
    for (const auto& c : cases) {
        auto m = mob(3, 3);
        m->healthBar = std::make_shared<mirel::MrlUIBar>(0, 0, 30, 4);
        m->hp = c.hp;
        m->faction = c.faction;
        if (c.invisible)
            m->specialEffects[dv::DvSpecialEffectValue::INVISIBLE] =
                std::make_shared<dv::DvSpecialEffectValue>(dv::DvSpecialEffectValue::INVISIBLE,
                                                           std::string());
        // Called after the other fields are set, because this call brings the bar up to date; the
        // effect was put straight into the map.
        m->setVisible(c.visible);
        EXPECT_EQ(m->healthBar->visible, c.shown) << c.what;
    }
}

TEST_F(CreatureTest, InvisibleCharmedMonsterStaysDrawnFaintWithItsBar) {
    auto m = mob(3, 3);
    m->healthBar = std::make_shared<mirel::MrlUIBar>(0, 0, 30, 4);
    m->hp = 5;
    // Set before the effect is applied, since the side decides whether an invisible creature still
    // shows its bar.
    m->faction = DvActor::HERO_SIDE;
    m->applyEffect(
        std::make_shared<dv::DvSpecialEffectValue>(dv::DvSpecialEffectValue::INVISIBLE, std::string()), m);
    EXPECT_DOUBLE_EQ(m->getAlpha(), 0.4);
    EXPECT_TRUE(m->healthBar->visible);
}

TEST_F(CreatureTest, ClosestEnemySkipsTheInvisibleTheFarAndTheHeroUnlessAware) {
    auto h = hero(2, 2);
    auto m = mob(8, 2);
    EXPECT_EQ(m->getClosestEnemy(nullptr, false), nullptr) << "not aware of the hero";
    // Awareness is what opens the hero to a monster's choice; distance alone was not enough one
    // line earlier.
    m->aware = 1;
    EXPECT_EQ(m->getClosestEnemy(nullptr, false), h);

    // The hero is 6 away: a charmed monster wins only when nearer than 4.
    auto charmed = mob(8, 6);
    charmed->faction = DvActor::HERO_SIDE;
    // From (8, 2) to (8, 6) is exactly 4, which is not nearer than 4, so the hero is still
    // preferred. Moving to (8, 5) makes it 3 and tips the choice.
    EXPECT_EQ(m->getClosestEnemy(nullptr, false), h);
    charmed->setTilePos(8, 5);
    EXPECT_EQ(m->getClosestEnemy(nullptr, false), charmed);
    charmed->isGhost = true;
    EXPECT_EQ(m->getClosestEnemy(nullptr, false), h) << "a monster never chooses a ghost";

    // Takes the charmed monster out of the hero's reach, so that only m, 6 tiles off, and the
    // invisible one, 1 tile off, compete. Distance adds columns and rows: 28 + 27 = 55 here, and
    // 26 + 26 = 52 for m below.
    charmed->setTilePos(30, 29);
    auto hidden = mob(3, 2);
    hidden->specialEffects[dv::DvSpecialEffectValue::INVISIBLE] =
        std::make_shared<dv::DvSpecialEffectValue>(dv::DvSpecialEffectValue::INVISIBLE, std::string());
    EXPECT_EQ(h->getClosestEnemy(nullptr, false), m);
    m->setTilePos(28, 28);
    EXPECT_EQ(h->getClosestEnemy(nullptr, false), nullptr)
        << "52 and 55 tiles away, the invisible one skipped";
}

TEST_F(CreatureTest, NextTargetStepsThroughEveryEnemyAtTheCursorsDistanceThenFarther) {
    auto h = hero(10, 10);
    // Distances from the hero are 2 for a, b and c and 4 for far. Adding far second shows that
    // distance comes first and the order of adding only settles ties.
    auto a = mob(12, 10);
    auto far = mob(10, 14);
    auto b = mob(10, 8);
    auto c = mob(8, 10);
    for (auto& m : {a, far, b, c})
        m->visible = true;
    const auto first = h->getClosestEnemy(nullptr, true);
    ASSERT_EQ(first, a);
    std::vector<std::shared_ptr<dv::Actor>> order{first};
    // The cursor is the only memory between calls: each search goes on from the tile of the enemy
    // found last.
    mirel::MrlPoint cursor = *a->getTilePos();
    for (int i = 0; i < 3; ++i) {
        auto next = h->getClosestEnemy(&cursor, true);
        ASSERT_NE(next, nullptr);
        order.push_back(next);
        cursor = *next->getTilePos();
    }
    const std::vector<std::shared_ptr<dv::Actor>> expected{a, b, c, far};
    EXPECT_EQ(order, expected);
    // After the farthest enemy the search ends with null and does not start over, so a caller who
    // wants to cycle has to begin again without a cursor.
    EXPECT_EQ(h->getClosestEnemy(&cursor, true), nullptr);
}

TEST_F(CreatureTest, DodgeIsDrawnAsAnOffsetThatTheSpriteDoesNotKeep) {
    auto m = std::make_shared<DrawnMob>(3 * 32.0, 3 * 32.0);
    // This monster is built by hand, not by the fixture's mob(), so it needs its own health before
    // joining the level.
    m->maxHp = m->hp = 5;
    level->addMobToLevel(screen.get(), m);
    m->runDodge(0);
    std::vector<double> offsets;
    for (int frame = 0; frame < 10; ++frame) {
        // Each update moves the offset by 2 pixels, up to 10 and back. The tenth brings it to 0
        // and ends the dodge, so the loop breaks before drawing and nine offsets are recorded.
        m->update();
        if (!m->isDodging) break;
        m->render();
        offsets.push_back(m->drawnAt.back().y - 96);
        // The offset exists only during the draw: the sprite is drawn at 98 in the first frame
        // while y is 96 again afterwards, so the dodge cannot shift the creature off its tile.
        EXPECT_DOUBLE_EQ(m->y, 96);
    }
    EXPECT_EQ(offsets, (std::vector<double>{2, 4, 6, 8, 10, 8, 6, 4, 2}));
    EXPECT_FALSE(m->isDodging);

    // Direction 1 shifts along x and toward the negative side, so the first frame is drawn at 96 -
    // 2 = 94.
    m->runDodge(1);
    m->update();
    m->render();
    EXPECT_DOUBLE_EQ(m->drawnAt.back().x, 96 - 2);
}
