/*
 * Runs the hero's turn on a real floor and checks the health roll, the early end of a turn and the
 * choice of deed toward a neighbouring tile. The tests place a lone FIGHTER, set up what it meets,
 * and call passTurn() or actToward(). Results are read from the hero, the level and the view's
 * count of turns shown.
 */
#include "dv/DvHeroTurn.h"
#include "dv/DvChest.h"
#include "dv/ItemFixture.h"
#include "mirel/MrlGame.h"

#include <algorithm>
#include <functional>

using dv::DvHeroTurn;
using Deed = dv::DvHeroTurn::Deed;

namespace {

// A floor that runs something of the test's at the end of its ticks.
class TurnLevel : public dv::DvLevel {
public:
    using DvLevel::DvLevel;
    std::function<void()> afterTicks;
    void ticks(mirel::MrlState* screen, const dv::ActorPtr& actor) override {
        DvLevel::ticks(screen, actor);
        // The call may replace the floor and release this object together with its member, so a
        // copy of the function is what runs.
        if (const auto then = afterTicks) then();
    }
};

class DvHeroTurnTest : public ItemTest {
protected:
    // A new hero on the tile, every monster gone.
    void standAt(int tx, int ty) {
        // The previous hero is taken out first, so that two never stand on the floor at once.
        if (player) player->destroy();
        makePlayer("FIGHTER", tx, ty);
        while (!level->mobs.empty())
            level->removeMobFromLevel(screen.get(), level->mobs.back());
    }
};

// The upper ends fit a quarter of the most health, rounded down: 20 gives 5, 30 gives 7 and 32
// gives 8. For the half, current health gains the buff too: 9 of 20 is too little, but 19 of 30 is
// enough.
TEST_F(DvHeroTurnTest, TheLeastHealthRollCountsTheLifeBuffAndNeedsHalfTheHealth) {
    struct Case {
        const char* what;
        int hp, life;
        int least, most;
    };
    // The most health is 20: with the buff, maxHp + life.
    const Case cases[] = {
        {"full health", 20, 0, 1, 5},
        {"exactly half", 10, 0, 1, 5},
        {"below half", 9, 0, 0, 0},
        {"the buff lifts below half to over half", 9, 10, 1, 7},
        {"the buff raises the most", 20, 12, 1, 8},
    };
    standAt(16, 16);
    for (const Case& c : cases) {
        player->maxHp = 20;
        player->buffs["life"] = c.life;
        // Both start outside any possible roll, so the first turn replaces them.
        int lo = 1000, hi = -1;
        for (int i = 0; i < 60; ++i) {
            // Set again for each turn, so that nothing a turn does to health reaches the next
            // roll.
            player->hp = c.hp;
            // No monster comes to encourage the hero.
            level->ticksSinceNewDiscovery = 0;
            mirel::MrlGame::tookATurn = false;
            DvHeroTurn::passTurn(screen.get());
            EXPECT_TRUE(mirel::MrlGame::tookATurn) << c.what;
            EXPECT_GE(player->actionPoints, 60) << c.what;
            lo = std::min(lo, player->minHp);
            hi = std::max(hi, player->minHp);
        }
        EXPECT_EQ(lo, c.least) << c.what;
        EXPECT_EQ(hi, c.most) << c.what;
    }
    EXPECT_EQ(view->turnsShown, 60 * static_cast<int>(std::size(cases)));
}

// The charge of a backpack spell serves as the marker: a turn that runs to its end sets it from 3
// to 0 and is shown once, while a turn that is cut short does neither.
TEST_F(DvHeroTurnTest, TheTurnStopsWhenTheFloorChangedOrTheGameEndedDuringItsTicks) {
    struct Case {
        const char* what;
        std::function<void()> duringTicks;
        bool finished;
    };
    const Case cases[] = {
        {"the floor stays", nullptr, true},
        {"the floor changed", [this] { world->goToLevel(1, false); }, false},
        {"the game ended", [] { data::Registery::player.reset(); }, false},
    };
    for (const Case& c : cases) {
        // Builds the usual hall, then wraps its map and starting place in a TurnLevel. The builder
        // is static, so it is put back right after floor 0 exists; floor 1 is then a plain hall.
        dv::DvWorld::floorBuilder = [](int index) {
            const auto hall = dv::DvLevel::hall(index);
            return std::make_shared<TurnLevel>(index, *hall->mapData, *hall->startingLocation);
        };
        world->goToLevel(0, false);
        level = world->getLevel();
        dv::DvWorld::floorBuilder = [](int index) { return dv::DvLevel::hall(index); };
        standAt(16, 16);
        // The cast holds only because floor 0 was just made by the builder above. The hook is set
        // last, so it cannot run during the setup.
        std::static_pointer_cast<TurnLevel>(level)->afterTicks = c.duringTicks;
        auto spell = item("FIREBALL");
        player->bag->slots.back()->swapItem(spell);
        spell->statPoints = 3;
        const int shown = view->turnsShown;
        DvHeroTurn::passTurn(screen.get());
        EXPECT_EQ(spell->statPoints, c.finished ? 0 : 3) << c.what << ": a backpack spell loses its charge";
        EXPECT_EQ(view->turnsShown - shown, c.finished ? 1 : 0) << c.what;
    }
}

TEST_F(DvHeroTurnTest, TowardATileTheHeroStrikesStepsOrOpensTheDoor) {
    struct Case {
        const char* what;
        std::function<void(int, int)> lay;
        Deed deed;
        bool moved;
    };
    const auto door = dv::DvLevel::paletteTile(0, "door_close"), wall = dv::DvLevel::paletteTile(0, "wall0");
    const Case cases[] = {
        {"an empty floor tile", nullptr, Deed::STEPPED, true},
        {"a monster", [this](int x, int y) { mob(x, y); }, Deed::STRUCK, false},
        {"a chest",
         [this](int x, int y) {
             level->addLootToLevel(screen.get(), std::make_shared<dv::DvChest>(x * 32.0, y * 32.0));
         },
         Deed::STRUCK, false},
        {"a closed door",
         [this, door](int x, int y) {
             level->updateTileGraphic(x, y, door);
             level->updateWalkable(x, y);
         },
         Deed::OPENED_DOOR, false},
        {"a wall",
         [this, wall](int x, int y) {
             level->updateTileGraphic(x, y, wall);
             level->updateWalkable(x, y);
         },
         Deed::NOTHING, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Each case has its own row, 4, 6, 8 and so on, so what one case lays down is not in the
        // way of the next.
        const int x = 4, y = 4 + 2 * static_cast<int>(i);
        standAt(x, y);
        if (c.lay) c.lay(x + 1, y);
        EXPECT_EQ(DvHeroTurn::actToward(screen.get(), mirel::MrlPoint(1, 0)), c.deed) << c.what;
        EXPECT_EQ(player->getTilePos()->x, c.moved ? x + 1 : x) << c.what;
        if (c.deed == Deed::OPENED_DOOR) {
            // Opening takes the whole deed: the hero stays where it is, and the doorway is free
            // for the next one.
            EXPECT_FALSE(level->getGameTile(x + 1, y)->blocksMovement) << "open at once";
        }
    }
    // Off the floor there is nothing to act on.
    player->setTilePos(0, 0);
    EXPECT_EQ(DvHeroTurn::actToward(screen.get(), mirel::MrlPoint(-1, 0)), Deed::NOTHING);
}

} // namespace
