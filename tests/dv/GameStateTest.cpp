/*
 * Plays a whole game through simulated keys, pointer presses and frames on small drawn floors,
 * then checks the hero's tile, the turn count, the screen stack and the save. Each test builds its
 * own GameDriver from a floor plan, gets past class choice and story with newGame or chooseClass,
 * and then feeds input. A step is followed by settle before the next tap or position check, while
 * attacks and door openings are checked straight after the key. Turn counts are compared with a
 * value read just before the action, so a test does not depend on how many turns the start took.
 */
#include "dv/GameDriver.h"

#include "data/SaveSystem.h"
#include "data/io/SaveGameIO.h"
#include "dv/DvItemSlot.h"
#include "dv/states/HelpState.h"
#include "mirel/MrlKeyboard.h"
#include "platform/Tweener.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace k = platform::key;
using gamedriver::FloorPlan;
using gamedriver::GameDriver;
using mirel::MrlPoint;

namespace {

// The start in a room, a door east, stairs south-east of the start.
const FloorPlan ROOM{{
    "##########",
    "#........#",
    "#........#",
    "#...@....+..",
    "#......>.#",
    "#........#",
    "##########",
}};

// Tile coordinates, column first, counted from 0 at the plan's top left corner: ROOM's '@' in row
// 3, column 4 is at(game, 4, 3).
bool at(const GameDriver& game, int tx, int ty) {
    return game.heroTile().intEquals(MrlPoint(tx, ty));
}

// Empty slots are left out, so an index in the result is not a slot number.
std::vector<std::string> bagIds(const GameDriver& game) {
    std::vector<std::string> ids;
    for (const auto& slot : game.hero()->bag->slots)
        if (slot->item) ids.push_back(slot->item->id);
    return ids;
}

// A null load stream counts as no save.
bool hasSave() {
    auto io = data::SaveSystem::getLoadIO();
    return io && io->hasSave();
}

} // namespace

TEST(GameStateTest, ANewGameOfEachClassStartsWithItsKitAfterTheStory) {
    const struct {
        const char* classId;
        std::vector<std::string> kit;
    } cases[] = {
        {"FIGHTER", {"LEATHER_ARMOR", "SHORT_SWORD", "BERSERK", "RED_POTION", "BLUE_POTION"}},
        {"WIZARD", {"STAFF", "FIREBALL", "RED_POTION", "PURPLE_POTION"}},
        {"THIEF", {"DAGGER", "SHADOW_WALK", "RED_POTION", "YELLOW_POTION", "GREEN_POTION"}},
    };
    for (const auto& c : cases) {
        GameDriver game(&ROOM);
        game.newGame(c.classId);
        ASSERT_TRUE(game.play()->started) << c.classId;
        EXPECT_EQ(game.hero()->playerClassID, c.classId);
        EXPECT_FALSE(game.play()->scroller) << c.classId;
        const auto held = bagIds(game);
        // Only the presence of each kit item is checked; extra items, another order or other slots
        // pass.
        for (const auto& id : c.kit)
            EXPECT_NE(std::find(held.begin(), held.end(), id), held.end()) << c.classId << " " << id;
        EXPECT_TRUE(at(game, 4, 3)) << c.classId;
        game.screenshot(std::string("new_game_") + c.classId);
    }
}

TEST(GameStateTest, TheStoryRisesUntilAPressAndTheGameWaitsForTheNext) {
    GameDriver game(&ROOM);
    game.chooseClass("THIEF");
    // Unlike newGame, chooseClass leaves the story on screen. The frames run until it accepts
    // input, and the display is not built yet at that point.
    game.app->stepUntil([&] { return game.story() && game.story()->respondInput; }, "the story");
    EXPECT_FALSE(game.play()->gameUI);
    // Two separate presses are needed: this one only brings the story to rest, the one further
    // down sets started.
    game.tapKey(k::SPACE);
    game.step(2);
    // In place, the display built, the game not started.
    EXPECT_TRUE(game.story()->arrived());
    EXPECT_TRUE(game.play()->gameUI);
    EXPECT_FALSE(game.play()->started);
    game.screenshot("story_scroller");
    game.tapKey(k::SPACE);
    game.step();
    EXPECT_TRUE(game.play()->started);
}

TEST(GameStateTest, KeysStepAttackOpenAndWait) {
    GameDriver game(&ROOM);
    game.newGame();
    const int start = game.turns();

    // A step.
    game.tapKey(k::D);
    game.settle();
    EXPECT_TRUE(at(game, 5, 3));
    EXPECT_EQ(game.turns(), start + 1);

    // An attack: the hero stays, a turn passes, held input waits 0.15 s.
    auto mob = game.addMonster(6, 3, 50);
    // The monster stands on (6, 3), the very tile this step would lead to, so the key strikes
    // instead of moving.
    game.tapKey(k::D);
    EXPECT_TRUE(at(game, 5, 3));
    EXPECT_EQ(game.turns(), start + 2);
    EXPECT_TRUE(game.hero()->justAttacked);
    EXPECT_GT(game.play()->resumeActingTime, dv::GameState::now());
    game.step(2);
    game.screenshot("fight");
    // Taken off the level by hand, so that the three steps below can pass (6, 3) and reach (8, 3).
    mob->hp = 0;
    game.level()->removeMobFromLevel(game.play().get(), mob);
    game.settle();

    // Up to the door, which opens at half a turn's cost; the hero stays.
    for (int i = 0; i < 3; ++i) {
        game.tapKey(k::D);
        game.settle();
    }
    ASSERT_TRUE(at(game, 8, 3)) << game.heroTile().x << "," << game.heroTile().y;
    const int before = game.turns();
    // The first tap against the closed door only opens it; the same key after settling walks onto
    // the door's tile (9, 3).
    game.tapKey(k::D);
    EXPECT_TRUE(at(game, 8, 3));
    EXPECT_EQ(game.turns(), before + 1);
    EXPECT_EQ(game.pointsAtTurn(), 30);
    const dv::Tile* door = game.level()->getGameTile(9, 3);
    EXPECT_FALSE(door->blocksMovement);
    EXPECT_FALSE(door->blocksView);
    game.settle();
    game.tapKey(k::D);
    game.settle();
    EXPECT_TRUE(at(game, 9, 3));

    // A wait passes one turn per fresh press.
    const int waiting = game.turns();
    game.keyDown(k::PERIOD);
    // Ten frames of holding would reveal a repeat. Movement keys do repeat, as
    // AHeldKeyKeepsStepping shows.
    game.step(10);
    game.keyUp(k::PERIOD);
    game.step();
    EXPECT_EQ(game.turns(), waiting + 1);
    EXPECT_TRUE(at(game, 9, 3));
}

TEST(GameStateTest, AStepIntoAWallDoesNothing) {
    GameDriver game(&ROOM);
    game.newGame();
    // Two steps up lead from row 3 to row 1, right under the wall in row 0.
    for (int i = 0; i < 2; ++i) {
        game.tapKey(k::W);
        game.settle();
    }
    ASSERT_TRUE(at(game, 4, 1));
    const int before = game.turns();
    game.tapKey(k::W);
    // Twelve frames give a late step or turn time to show up before the checks.
    game.step(12);
    EXPECT_TRUE(at(game, 4, 1));
    EXPECT_EQ(game.turns(), before);
}

TEST(GameStateTest, AHeldKeyKeepsStepping) {
    GameDriver game(&ROOM);
    game.newGame();
    game.keyDown(k::A);
    game.stepSeconds(1);
    game.keyUp(k::A);
    game.settle();
    // From x 4 to the wall at x 0: three steps, then the wall.
    EXPECT_TRUE(at(game, 1, 3));
}

TEST(GameStateTest, AWallSlidesTowardTheNearerOpeningButNotBackWhereTheHeroCameFrom) {
    // A corridor under a wall with openings two tiles left and three right
    // of the middle.
    const FloorPlan corridor{{
        "###########",
        "###.####.##",
        "#.........#",
        "###########",
    }};
    // The middle is x 5, and the openings above it are at x 3 and x 8. Standing there, 3 is two
    // tiles away and 8 is three, so a press up slides left to 4. After a step from 4 to 5 the left
    // is where the hero came from, so the same press slides right to 6, although that opening is
    // farther.
    const struct {
        const char* from;
        int startX;
        const platform::Key* first;
        int slideTo;
    } cases[] = {
        {"standing", 5, nullptr, 4},
        {"coming from the left", 4, &k::D, 6},
    };
    for (const auto& c : cases) {
        FloorPlan plan = corridor;
        // The shared corridor has no '@'; each case sets its own start in a copy.
        plan.rows[2][static_cast<size_t>(c.startX)] = '@';
        GameDriver game(&plan);
        game.newGame();
        if (c.first) {
            game.tapKey(*c.first);
            game.settle();
        }
        ASSERT_TRUE(at(game, 5, 2)) << c.from;
        // Past the wait that follows a step ending before a wall.
        game.stepSeconds(0.3);
        game.tapKey(k::W);
        game.settle();
        EXPECT_TRUE(at(game, c.slideTo, 2)) << c.from << " " << game.heroTile().x << "," << game.heroTile().y;
    }
}

TEST(GameStateTest, APressOnTheHerosTilePicksUpTheTopItemThenTakesTheStairs) {
    GameDriver game(&ROOM);
    game.newGame();
    // Onto the stairs at (7, 4).
    game.tapKey(k::S);
    game.settle();
    // The step down reached row 4; three steps right lead from x 4 to the stairs at x 7.
    for (int i = 0; i < 3; ++i) {
        game.tapKey(k::D);
        game.settle();
    }
    ASSERT_TRUE(at(game, 7, 4));
    // The turn that ended on the stairs says so (the phone's wording).
    const auto stack = dv::GameUI::notifications.lock();
    ASSERT_TRUE(stack && !stack->notifications.empty());
    EXPECT_EQ(stack->notifications.front()->getText(), "Tap to go downstairs");
    auto ring = game.addItem(7, 4, "SHORT_SWORD");
    const int before = game.turns();
    game.tapKey(k::SPACE);
    EXPECT_EQ(game.turns(), before + 1);
    EXPECT_TRUE(game.level()->getGameTile(7, 4)->loots.empty());
    EXPECT_EQ(game.level()->index, 0);

    game.step(3);
    EXPECT_FALSE(hasSave());
    game.tapKey(k::SPACE);
    EXPECT_EQ(game.level()->index, 1);
    // On the next floor the hero again stands where ROOM has its '@'.
    EXPECT_TRUE(at(game, 4, 3));
    EXPECT_FALSE(hasSave());
    // The save follows the floor change with a delay: it is still absent right after the press and
    // there a quarter of a second later.
    game.stepSeconds(0.25);
    EXPECT_TRUE(hasSave());
}

TEST(GameStateTest, APointerPressStepsTowardItAndOnTheHeroWaits) {
    GameDriver game(&ROOM);
    game.newGame();
    // The press gives only the direction: held for one frame at besideHero(2, 0), it moves the
    // hero a single tile, to (5, 3).
    const MrlPoint right = game.besideHero(2, 0);
    game.press(right);
    game.step();
    game.release(right);
    game.settle();
    EXPECT_TRUE(at(game, 5, 3));

    const int before = game.turns();
    const MrlPoint self = game.besideHero(0, 0);
    // Tile (5, 3) has neither an item nor stairs, so the press is a wait, and holding it for five
    // frames still costs one turn.
    game.press(self);
    game.step(5);
    game.release(self);
    game.step();
    EXPECT_EQ(game.turns(), before + 1);
    EXPECT_TRUE(at(game, 5, 3));
}

TEST(GameStateTest, TheHelpOverlayOpensOverThePlayScreenAndAPressClosesIt) {
    GameDriver game(&ROOM);
    game.newGame();
    game.tapKey(k::F1);
    game.step();
    ASSERT_EQ(game.stack().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<dv::HelpState>(game.top()));
    game.step(2);
    game.screenshot("help_overlay");
    // F1 again, while the overlay is there, opens no second one.
    dv::GameUI::getInstance()->pressHelp();
    EXPECT_EQ(game.stack().size(), 2u);

    game.press(MrlPoint(100, 100));
    game.step();
    game.release(MrlPoint(100, 100));
    game.step();
    ASSERT_EQ(game.stack().size(), 1u);
    EXPECT_EQ(game.top(), game.play());
    // The play screen takes input again.
    game.tapKey(k::D);
    game.settle();
    // One tile east of the start at (4, 3), which also shows that the press that closed the
    // overlay did not move the hero.
    EXPECT_TRUE(at(game, 5, 3));
}

TEST(GameStateTest, LosingTheFocusStopsAHeldKey) {
    GameDriver game(&ROOM);
    game.newGame();
    game.keyDown(k::A);
    game.step();
    // The key is still down here, so only the loss of focus can end the walk. Otherwise a second
    // of holding would carry the hero to x 1, as in AHeldKeyKeepsStepping.
    game.host.focusOut();
    EXPECT_FALSE(game.play()->isPlayerActing);
    game.stepSeconds(1);
    // The one step taken before the focus went.
    EXPECT_TRUE(at(game, 3, 3));
}
