/*
 * Plays whole games through the menus with an automatic player and checks that they can reach an
 * end. A test starts a game on a seeded FrontDriver, then hands that same driver to an Autopilot,
 * which acts until a game-over or victory state is on top. Pilot and test share the driver, so the
 * test may open menus or save only between the pilot's actions. Saving and resuming replaces the
 * play state, so level and hero must be asked for again afterwards.
 */
#include "Autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using e2e::Autopilot;
using gamedriver::FrontDriver;
namespace k = platform::key;

void report(const char* run, const Autopilot& pilot) {
    const auto& f = pilot.figures;
    std::printf("%s: %d actions, %d floors down, %d blows, %d spells, %d potions, %d pick-ups\n", run,
                f.turns, f.floors, f.fights, f.casts, f.quaffs, f.pickUps);
}

// The in-game menu's "Save & Quit", then the title's "Resume Game".
void saveQuitAndResume(FrontDriver& game) {
    // Kept for the check at the end: the resumed game has to be a different play state, not the
    // old one brought back.
    auto before = game.play();
    game.openMenu();
    game.choose("Save & Quit");
    // The in-game menu also answers menu(), so the wait asks for a title menu and for the play
    // state to be gone.
    game.app->stepUntil([&] { return game.menu() && game.menu()->isTitle() && !game.play(); }, "the title");
    game.menuReady();
    game.choose("Resume Game");
    // A play state alone is not enough here. It must have started, with the loading flag down, or
    // the caller could read the level and hero too early.
    game.app->stepUntil([&] { return game.play() && game.play()->started && !dv::GameState::loadingGame; },
                        "the resumed game");
    game.step();
    // A fatal assertion returns from this helper only, so the calling test is marked as failed but
    // runs on.
    ASSERT_NE(game.play(), before);
}

TEST(AutopilotTest, PlaysFromTheTitleDownTheFloorsSavesResumesAndOnToGameOver) {
    FrontDriver game(nullptr, 77);
    game.newGameFromMenu("FIGHTER");
    Autopilot pilot(game);
    // inPlay() is tested first, so the level is read only while a game is in play. Levels count
    // from 0, so index 1 is the second floor.
    ASSERT_TRUE(pilot.playUntil([&] { return pilot.inPlay() && game.level()->index >= 1; }, 3000));

    // Taken as plain values before the save; the checks below ask the driver for the new level and
    // hero.
    const int floor = game.level()->index;
    const auto tile = game.heroTile();
    const int hp = game.hero()->hp;
    saveQuitAndResume(game);
    EXPECT_EQ(game.level()->index, floor);
    EXPECT_EQ(game.heroTile().x, tile.x);
    EXPECT_EQ(game.heroTile().y, tile.y);
    EXPECT_EQ(game.hero()->hp, hp);

    // The result is held instead of asserted at once, so that the figures are printed for a failed
    // run too.
    const bool over = pilot.playUntil([&] { return game.topAs<dv::GameOverState>() != nullptr; }, 20000);
    report("to game over", pilot);
    ASSERT_TRUE(over);
    game.stepSeconds(1.5);
    game.screenshot("autopilot_game_over");
    EXPECT_GT(pilot.figures.fights, 0);
    EXPECT_GT(pilot.figures.pickUps, 0);
}

TEST(AutopilotTest, AStrengthenedHeroClearsTheLastFloorThenVictoryAndTheCredits) {
    FrontDriver game(nullptr, 5);
    game.newGameFromMenu("WIZARD");
    // Health and its maximum are raised together, so the hero does not start above the maximum.
    auto hero = game.hero();
    hero->maxHp = hero->hp = 100000;
    hero->attack = hero->defense = 500;
    Autopilot pilot(game);
    const bool won = pilot.playUntil([&] { return game.topAs<dv::WinState>() != nullptr; }, 8000);
    report("to victory", pilot);
    ASSERT_TRUE(won);
    // The figure counts descents, so a win reached by skipping a floor, or a descent that went
    // uncounted, fails here.
    EXPECT_EQ(pilot.figures.floors, data::Configuration::lastLevel);

    auto win = game.topAs<dv::WinState>();
    game.stepSeconds(2.5);
    game.screenshot("autopilot_victory");
    // Up to three clicks, a second apart. The loop stops once the victory state has left the top,
    // so no further click lands on the title.
    for (int i = 0; i < 3 && game.top() == win; ++i) {
        game.app->click(240, 160);
        game.stepSeconds(1);
    }
    game.stepUntilTop<dv::MainMenuState>("the title after the victory");
    game.menuReady();
    game.choose("Credits");
    game.stepUntilTop<dv::CreditsState>("the credits");
    game.stepSeconds(1.5);
    game.screenshot("autopilot_credits");
}

// The long run (scripts/autopilot): games of every class from the title,
// each saved, quit and resumed on every new floor, played until game over
// or victory. AUTOPILOT_GAMES games (default 20) from AUTOPILOT_SEED.
TEST(AutopilotLongRun, DISABLED_GamesToTheirEnd) {
    // The DISABLED_ prefix keeps this test out of ordinary runs; Google Test runs it only with
    // --gtest_also_run_disabled_tests.
    const char* gamesText = std::getenv("AUTOPILOT_GAMES");
    const char* seedText = std::getenv("AUTOPILOT_SEED");
    const int games = gamesText ? std::atoi(gamesText) : 20;
    const uint32_t firstSeed = seedText ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10)) : 1;
    const char* classes[] = {"FIGHTER", "THIEF", "WIZARD"};
    int overs = 0, wins = 0, saves = 0, resumes = 0, deepest = 0;
    Autopilot::Figures total;
    for (int g = 0; g < games; ++g) {
        // Must come before the driver is built, so that a game does not inherit statics from the
        // one before it.
        dv::App::resetStatics();
        // Seed and class both follow from g: with first seed 1, the fourth game has seed 4 and is
        // a FIGHTER again.
        FrontDriver game(nullptr, firstSeed + static_cast<uint32_t>(g));
        game.newGameFromMenu(classes[g % 3]);
        Autopilot pilot(game);
        int floor = 0;
        bool ended = false;
        // The cap counts passes, which may be an action, a save or a bare step. A game that gets
        // stuck ends as unfinished.
        for (int actions = 0; actions < 40000 && !ended; ++actions) {
            if (game.topAs<dv::GameOverState>()) {
                ++overs;
                ended = true;
            } else if (game.topAs<dv::WinState>()) {
                ++wins;
                ended = true;
            } else if (pilot.inPlay() && game.level()->index != floor) {
                // Recorded before saving, so the resumed game on the same floor does not save
                // again. As floor starts at 0, the first save comes at index 1.
                floor = game.level()->index;
                ++saves;
                saveQuitAndResume(game);
                ++resumes;
            } else if (!pilot.act()) {
                // When act() returns false the game is stepped here, so time still moves on.
                game.step();
            }
        }
        deepest = std::max(deepest, floor);
        const auto& f = pilot.figures;
        total.turns += f.turns, total.floors += f.floors, total.fights += f.fights, total.casts += f.casts;
        total.quaffs += f.quaffs, total.pickUps += f.pickUps, total.deaths += f.deaths;
        std::printf("game %d (%s, seed %u): floor %d, %d actions, %s\n", g + 1, classes[g % 3],
                    firstSeed + static_cast<uint32_t>(g), floor + 1, f.turns,
                    !ended                       ? "unfinished"
                    : game.topAs<dv::WinState>() ? "victory"
                                                 : "game over");
    }
    std::printf(
        "%d games: %d game over, %d victories, deepest floor %d; %d actions, %d floors down, %d deaths, "
        "%d blows, %d spells, %d potions, %d pick-ups, %d saves, %d resumes\n",
        games, overs, wins, deepest + 1, total.turns, total.floors, total.deaths, total.fights, total.casts,
        total.quaffs, total.pickUps, saves, resumes);
    // Checked once after the loop, so an unfinished game fails the test without stopping the later
    // ones.
    EXPECT_EQ(overs + wins, games);
}

} // namespace
