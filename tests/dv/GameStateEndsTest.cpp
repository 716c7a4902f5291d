// How a running game ends, is left and resumed: the save after the stairs,
// casts and animations cut by a floor change or the screen's end, screen
// switches from callbacks, and the boss ending.
#include "dv/GameDriver.h"
#include "dv/MemorySaveIO.h"

#include "data/SaveSystem.h"
#include "dv/DvItemSlot.h"
#include "dv/DvSpellFactory.h"
#include "dv/GameView.h"
#include "dv/states/HelpState.h"
#include "mirel/MrlFade.h"

#include <gtest/gtest.h>

namespace k = platform::key;
using gamedriver::FloorPlan;
using gamedriver::GameDriver;
using gamedriver::records;
using mirel::MrlPoint;

namespace {

// The start with the stairs two tiles east.
const FloorPlan STAIRS{{
    "#######",
    "#.....#",
    "#.@.>.#",
    "#.....#",
    "#######",
}};

bool hasSave() {
    auto io = data::SaveSystem::getLoadIO();
    return io && io->hasSave();
}

// A screen pushed over the play screen, as the in-game menu is.
class CoveringScreen : public dv::DvState {};

void toStairs(GameDriver& game) {
    game.walk(k::D, 2);
    ASSERT_TRUE(game.heroTile().intEquals(MrlPoint(4, 2)));
}

} // namespace

TEST(GameStateEndsTest, TheSaveAfterTheStairsIsSkippedWhenTheGameCannotBeResumed) {
    const struct {
        const char* when;
        std::function<void(GameDriver&)> meanwhile;
        bool saved;
    } cases[] = {
        {"nothing happens", [](GameDriver&) {}, true},
        {"the hero is dying", [](GameDriver& g) { g.hero()->isDying = true; }, false},
        {"the ending has begun", [](GameDriver& g) { g.play()->startBossAnim(); }, false},
        {"the hero died for good",
         [](GameDriver& g) {
             g.hero()->lives = 0;
             g.hero()->isGhost = false;
             g.hero()->doDeathEffect(1);
         },
         false},
    };
    for (const auto& c : cases) {
        GameDriver game(&STAIRS);
        game.newGame();
        data::SaveSystem::getLoadIO()->clearSave();
        toStairs(game);
        game.tapKey(k::SPACE);
        ASSERT_EQ(game.level()->index, 1) << c.when;
        c.meanwhile(game);
        game.stepSeconds(0.3);
        EXPECT_EQ(hasSave(), c.saved) << c.when;
    }
}

TEST(GameStateEndsTest, AResumedGameEqualsTheSavedOne) {
    GameDriver game(nullptr, 77);
    game.newGame("THIEF");
    game.screenshot("new_game_generated_floor");
    // A few turns on a generated floor, then the save.
    for (const auto* key : {&k::PERIOD, &k::PERIOD, &k::PERIOD}) {
        game.tapKey(*key);
        game.settle();
    }
    ASSERT_TRUE(data::SaveSystem::save());
    const auto saved = records(game);
    const MrlPoint tile = game.heroTile();

    game.resumeGame();
    EXPECT_FALSE(dv::GameState::loadingGame);
    EXPECT_EQ(game.hero()->playerClassID, "THIEF");
    EXPECT_TRUE(game.heroTile().intEquals(tile));
    EXPECT_FALSE(game.play()->scroller);
    const auto loaded = records(game);
    EXPECT_EQ(loaded.first, saved.first);
    EXPECT_EQ(loaded.second, saved.second);
}

TEST(GameStateEndsTest, TheStairsSettleACastInFlight) {
    GameDriver game(&STAIRS);
    game.newGame("WIZARD");
    game.walk(k::D, 1);
    // A monster's lethal cast at the hero: the hero is a ghost until the
    // projectile lands.
    auto caster = game.addMonster(1, 1);
    auto spell = dv::DvSpellFactory::newSpell(-1, -1, "FIREBALL");
    game.hero()->hp = 1;
    spell->activate(caster, game.hero(), std::nullopt);
    ASSERT_TRUE(game.hero()->isGhost);
    ASSERT_TRUE(spell->isActive);
    ASSERT_EQ(dv::GameUI::getInstance()->projectilesInFlight(), 1u);

    // Onto the stairs and down before it lands.
    game.tapKey(k::D);
    game.play()->mobileMoveAllowed = true;
    game.tapKey(k::SPACE);
    ASSERT_EQ(game.level()->index, 1);
    EXPECT_FALSE(spell->isActive);
    EXPECT_FALSE(game.hero()->isGhost);
    game.stepSeconds(1);
    EXPECT_EQ(game.hero()->hp, 1);
    EXPECT_FALSE(game.hero()->isDying);
}

TEST(GameStateEndsTest, AStepOrPickUpCutByTheStairsEndsInItsFinalPlace) {
    GameDriver game(&STAIRS);
    game.newGame();
    game.walk(k::D, 1);
    auto potion = game.addItem(4, 2, "RED_POTION");
    // The step onto the stairs picks the potion up as it starts; then at
    // once a press on the hero's tile takes the stairs, all during the
    // step's animation.
    game.keyDown(k::D);
    game.step();
    game.keyUp(k::D);
    ASSERT_TRUE(game.hero()->isMoving);
    ASSERT_TRUE(game.level()->getGameTile(4, 2)->loots.empty());
    game.tapKey(k::SPACE);
    ASSERT_EQ(game.level()->index, 1);

    EXPECT_FALSE(game.hero()->isMoving);
    const MrlPoint start = game.level()->getPixelPositionOfTile(2, 2);
    EXPECT_EQ(game.hero()->x, start.x);
    EXPECT_EQ(game.hero()->y, start.y);
    EXPECT_FALSE(game.play()->defaultGroup->has(potion));
    EXPECT_EQ(potion->x, potion->oldX);
    EXPECT_EQ(potion->y, potion->oldY);
    // Not stuck: a held key steps again.
    game.walk(k::D, 1);
    EXPECT_TRUE(game.heroTile().intEquals(MrlPoint(3, 2)));
}

TEST(GameStateEndsTest, TheStoryLetsGoOfItsStageListenersHoweverItEnds) {
    auto stage = [] { return mirel::MrlGraphics::getStage(); };
    const struct {
        const char* how;
        std::function<void(GameDriver&)> end;
    } cases[] = {
        {"completed", [](GameDriver& g) { g.newGame(); }},
        {"the screen replaced before the story rose",
         [](GameDriver& g) {
             g.step(3);
             mirel::MrlGraphics::setState(std::make_shared<CoveringScreen>());
             g.step();
         }},
        {"a resumed game, never started",
         [](GameDriver& g) {
             g.newGame();
             ASSERT_TRUE(data::SaveSystem::save());
             g.resumeGame();
         }},
    };
    for (const auto& c : cases) {
        GameDriver game(&STAIRS);
        const size_t ups = stage()->listenerCount(platform::events::MOUSE_UP);
        const size_t keyUps = stage()->listenerCount(platform::events::KEY_UP);
        c.end(game);
        game.step();
        // The current screen's own listeners are there once it has them, and
        // each button of the display's belt has its own.
        const size_t own = game.top() && game.top()->initialized == 1 ? 1 : 0;
        size_t buttons = 0;
        if (auto display = dv::GameUI::getInstance())
            for (const auto& button : display->leftButtons->buttons)
                buttons += button->_initialized ? 1 : 0;
        EXPECT_EQ(stage()->listenerCount(platform::events::MOUSE_UP), ups + own + buttons) << c.how;
        EXPECT_EQ(stage()->listenerCount(platform::events::KEY_UP), keyUps + own) << c.how;
    }
}

TEST(GameStateEndsTest, TheHelpOverlayNeverLeavesADestroyedScreenBehind) {
    GameDriver game(&STAIRS);
    game.newGame();
    game.tapKey(k::F1);
    game.step(2);
    auto help = dv::HelpState::getInstance();
    ASSERT_EQ(game.top(), help);
    // A screen over the overlay: the overlay's close pops nothing else.
    mirel::MrlGraphics::pushState(std::make_shared<CoveringScreen>());
    help->nextScreen();
    EXPECT_EQ(game.stack().size(), 3u);
    mirel::MrlGraphics::popState();

    // The whole stack replaced under the overlay: the instance is new.
    mirel::MrlGraphics::setState(std::make_shared<dv::GameState>());
    game.step();
    auto again = dv::HelpState::getInstance();
    EXPECT_NE(again, help);
    EXPECT_FALSE(again->destroyed);
    for (const auto& screen : game.stack())
        EXPECT_FALSE(screen->destroyed);
}

TEST(GameStateEndsTest, TheFinalDeathSwitchesToTheNextScreen) {
    GameDriver game(&STAIRS);
    game.newGame();
    const auto first = game.play();
    auto killer = game.addMonster(3, 2);
    game.hero()->lives = 0;
    killer->killActor(first.get(), game.hero(), 100);
    EXPECT_TRUE(game.hero()->isDying);
    game.stepSeconds(3);
    ASSERT_TRUE(game.play());
    EXPECT_NE(game.play(), first);
    EXPECT_TRUE(first->destroyed);
    EXPECT_EQ(game.stack().size(), 1u);
}

TEST(GameStateEndsTest, AFinalDeathInTheTurnThatClearsTheLastFloorEndsTheGameWithoutTheEnding) {
    const struct {
        int lives;
        bool ending;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        GameDriver game(&STAIRS);
        game.newGame();
        const auto first = game.play();
        auto killer = game.addMonster(3, 2);
        game.hero()->lives = c.lives;
        killer->killActor(first.get(), game.hero(), 100);
        // The floor's completion in the same turn.
        dv::GameView::current().startBossAnim();
        EXPECT_FALSE(first->endingAnim) << c.lives;
        EXPECT_FALSE(first->canSave()) << c.lives;
        game.stepSeconds(3);
        if (c.ending) {
            EXPECT_EQ(game.play(), first);
            EXPECT_TRUE(first->endingAnim);
            EXPECT_FALSE(game.hero()->isDying);
        } else {
            EXPECT_NE(game.play(), first);
            EXPECT_FALSE(game.play()->endingAnim);
        }
    }
}

TEST(GameStateEndsTest, TheEndingReachesThePlayScreenUnderACoveringScreenAndLeadsToTheNext) {
    const struct {
        const char* when;
        bool coverFirst;
    } cases[] = {{"covered before the floor is cleared", true},
                 {"covered in the ending's first frames", false}};
    for (const auto& c : cases) {
        GameDriver game(&STAIRS);
        game.newGame();
        const auto first = game.play();
        if (c.coverFirst) mirel::MrlGraphics::pushState(std::make_shared<CoveringScreen>());
        dv::GameView::current().startBossAnim();
        if (!c.coverFirst) mirel::MrlGraphics::pushState(std::make_shared<CoveringScreen>());
        EXPECT_TRUE(first->endingAnim) << c.when;
        EXPECT_TRUE(first->bossgroup && first->defaultGroup->has(first->bossgroup)) << c.when;
        EXPECT_FALSE(first->canSave()) << c.when;
        game.stepSeconds(0.3);
        EXPECT_FALSE(first->gameUI) << c.when;
        game.stepSeconds(6.5);
        EXPECT_TRUE(first->destroyed) << c.when;
        EXPECT_NE(game.play(), first) << c.when;
        EXPECT_EQ(game.stack().size(), 1u) << c.when;
    }
}

TEST(GameStateEndsTest, TheBossComesFarFromTheHeroBesideItsPortalAndWalksTheWayThatIsOpen) {
    // The hero's room in the top corner; far away, cells each walled in, or
    // one open hall.
    auto plan = [](bool walledIn) {
        FloorPlan floor;
        for (int r = 0; r < 32; ++r) {
            std::string row(32, '#');
            for (int c = 0; c < 32; ++c) {
                if (r >= 1 && r <= 3 && c >= 1 && c <= 5) row[c] = '.';
                const bool far = r >= 21 && r <= 29 && c >= 21 && c <= 29;
                if (far && (!walledIn || (r % 2 == 1 && c % 2 == 1))) row[c] = '.';
            }
            if (r == 2) row[2] = '@';
            floor.rows.push_back(row);
        }
        return floor;
    };
    for (const bool walledIn : {true, false}) {
        const FloorPlan floor = plan(walledIn);
        GameDriver game(&floor);
        game.newGame();
        const auto play = game.play();
        dv::GameView::current().startBossAnim();
        ASSERT_TRUE(play->boss && play->portalSprite) << walledIn;
        const MrlPoint corner(play->bossgroup->x, play->bossgroup->y);
        const MrlPoint tile(corner.x / 32, corner.y / 32);
        EXPECT_GE(tile.x, 21) << walledIn;
        EXPECT_GE(tile.y, 21) << walledIn;
        // Up when it is open, else down (the top row of the hall); none when walled in.
        const MrlPoint way = walledIn ? MrlPoint(0, 0) : tile.y > 21 ? MrlPoint(0, -1) : MrlPoint(0, 1);
        EXPECT_TRUE(play->BossTargetDir.intEquals(way)) << walledIn;
        // The group places its members at its first update.
        game.step();
        EXPECT_DOUBLE_EQ(play->boss->x, corner.x) << walledIn;
        EXPECT_DOUBLE_EQ(play->boss->y, corner.y) << walledIn;
        // The portal as drawn (scaled about its centre): its corner two source
        // tiles along the way, then half a source tile up and left.
        const auto& portal = *play->portalSprite;
        const double left = portal.x + portal.origin.x * (1 - portal.scale.x);
        const double top = portal.y + portal.origin.y * (1 - portal.scale.y);
        EXPECT_DOUBLE_EQ(left - play->boss->x, 32 * way.x - 8) << walledIn;
        EXPECT_DOUBLE_EQ(top - play->boss->y, 32 * way.y - 8) << walledIn;
        game.stepSeconds(3.4);
        EXPECT_DOUBLE_EQ(play->boss->x, corner.x) << walledIn;
        EXPECT_DOUBLE_EQ(play->boss->y, corner.y) << walledIn;
        // From 3.5 s on, 0.4 pixels a frame along the way.
        game.stepSeconds(1);
        const double along = (play->boss->x - corner.x) * way.x + (play->boss->y - corner.y) * way.y;
        if (walledIn) {
            EXPECT_DOUBLE_EQ(play->boss->x, corner.x);
            EXPECT_DOUBLE_EQ(play->boss->y, corner.y);
        } else {
            EXPECT_NEAR(along, 0.4 * 30, 0.4 * 3);
            EXPECT_DOUBLE_EQ(play->boss->x, corner.x);
        }
        game.screenshot(walledIn ? "ending_walled_in" : "ending_walking");
    }
}
