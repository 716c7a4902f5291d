// The program from its title menu: the menus and their switches, the update
// check against a server on 127.0.0.1, saving on deactivation, character
// creation, and the screens that end a game.
#include "dv/FrontDriver.h"
#include "dv/MemorySaveIO.h"

#include "analytics/Analytics.h"
#include "analytics/RecordingReportClient.h"
#include "assets/sheets/SpritePlayer.h"
#include "data/Resources.h"
#include "data/SaveSystem.h"
#include "data/io/LocalStoreIO.h"
#include "dv/GameView.h"
#include "dv/UpdateCheck.h"
#include "dv/states/HelpState.h"
#include "dv/ui/DvTextNotification.h"
#include "dv/ui/GameUI.h"
#include "dv/ui/bag/BagDialog.h"
#include "dv/ui/bag/DvInventoryCell.h"
#include "dv/ui/bag/DvInventoryProxy.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MusicManager.h"
#include "mirel/SoundEffectsManager.h"
#include "platform/LocalStoreMemory.h"
#include "platform/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace k = platform::key;
using gamedriver::FloorPlan;
using gamedriver::FrontDriver;
using gamedriver::records;

namespace {

// The start with the stairs two tiles east.
const FloorPlan ROOM{{
    "#######",
    "#.....#",
    "#.@.>.#",
    "#.....#",
    "#######",
}};

// A run of its own within a test: every static back to its start, and a
// fresh store in memory.
void freshRun() {
    // Call this before building a FrontDriver, because the title chooses its items by what the
    // store holds. A save meant for the title must be written after this call, which replaces the
    // store.
    dv::App::resetStatics();
    platform::LocalStore::install(std::make_shared<platform::LocalStoreMemory>());
}

// Frames until a new title menu is the whole stack.
void untilNewTitle(FrontDriver& game) {
    // The stack size matters: the in-game menu is a MainMenuState too, standing on the play screen
    // in a stack of two, so menu() alone would already be true before the switch.
    game.app->stepUntil([&] { return game.stack().size() == 1 && game.menu(); }, "the new title");
}

// Having no reader at all counts as having no save.
bool hasSave() {
    auto io = data::SaveSystem::getLoadIO();
    return io && io->hasSave();
}

// A save the store holds but that would not load: a floor of one cell.
void storeDamagedSave() {
    // The write is completed properly, so the store really holds data and only its content is
    // unfit to load. A failed assertion leaves just this helper, not the test that called it.
    data::io::LocalStoreIO out;
    out.startWrite();
    out.startBlock("Map");
    out.writeInt(0);
    ASSERT_TRUE(out.completeWrite());
}

// Turns resource keys into the texts shown, in the same order, so a comparison with itemTexts()
// checks the wording, the order and the number of items together.
std::vector<std::string> items(const std::vector<const char*>& keys) {
    std::vector<std::string> texts;
    for (const char* key : keys)
        texts.push_back(data::Resources::getString(key));
    return texts;
}

} // namespace

TEST(FrontEndTest, TheTitleOffersToResumeOnlyASaveThatWouldLoad) {
    const struct {
        const char* what;
        std::function<void()> store;
        std::vector<const char*> items;
    } cases[] = {
        {"no save", [] {}, {"MENU_NEW_GAME", "MENU_CREDITS"}},
        {"a damaged save", storeDamagedSave, {"MENU_NEW_GAME", "MENU_CREDITS"}},
    };
    for (const auto& c : cases) {
        freshRun();
        c.store();
        FrontDriver game;
        EXPECT_EQ(game.menuReady()->itemTexts(), items(c.items)) << c.what;
        EXPECT_EQ(game.menu()->menu->items.front()->y - game.menu()->menu->y, 0) << c.what;
    }
    // A sound save, from a game saved and quit.
    freshRun();
    {
        // The block ends this program before the next one is built. There is no freshRun() between
        // the two, as it would put in an empty store and lose the save that the second title has
        // to find.
        FrontDriver game(&ROOM);
        game.newGameFromMenu("FIGHTER");
        game.openMenu();
        game.choose("Save & Quit");
        untilNewTitle(game);
        EXPECT_TRUE(hasSave());
    }
    FrontDriver game;
    auto title = game.menuReady();
    EXPECT_EQ(title->itemTexts(), items({"MENU_RESUME_GAME", "MENU_NEW_GAME", "MENU_CREDITS"}));
    // Closer together, from a little higher up.
    const auto& list = title->menu->items;
    // With the resume item in the list the first item stands at -6 and the second at -6 + 46 = 40,
    // against 0 for the first item of the shorter list above.
    EXPECT_DOUBLE_EQ(list[1]->y - list[0]->y, 46);
    EXPECT_DOUBLE_EQ(list[0]->y - title->menu->y, -6);
    game.screenshot("front_title");
}

TEST(FrontEndTest, TwoQuickChoicesSwitchOnceToTheFirst) {
    FrontDriver game;
    game.menuReady();
    game.choose("New Game");
    // The second choice is made while the title is still on top, with its switch to character
    // creation already begun; choose() asserts that a menu is there. The 1.5 s below leave time
    // for a second switch to show itself.
    game.choose("Credits");
    game.stepUntilTop<dv::CreateCharState>("character creation");
    game.stepSeconds(1.5);
    EXPECT_TRUE(game.topAs<dv::CreateCharState>());
    EXPECT_EQ(game.stack().size(), 1u);
}

TEST(FrontEndTest, EscapeOnTheTitleOnlyEndsTheOpening) {
    FrontDriver game;
    // Two frames bring up the title while its opening still runs. menuReady() would wait past the
    // very phase this test needs.
    game.step(2);
    auto title = game.menu();
    ASSERT_TRUE(title && title->stillSplashing);
    game.app->tapKey(k::ESCAPE);
    EXPECT_FALSE(title->stillSplashing);
    EXPECT_TRUE(title->menu);
    // The wait would expose a choice or a switch that Escape had set going with a delay.
    game.stepSeconds(2);
    EXPECT_EQ(game.top(), title);
    EXPECT_TRUE(title->finishedAddingGuiElements);
    EXPECT_FALSE(title->btnClicked);
}

TEST(FrontEndTest, ThePressBeforeTheTogglesPutsThemUpAtOnce) {
    FrontDriver game;
    game.step(2);
    auto title = game.menu();
    ASSERT_TRUE(title->stillSplashing);
    // One press ends the opening and also finishes adding the toggles, so the flags are read
    // straight away without waiting for the menu.
    game.app->click(10, 300);
    EXPECT_FALSE(title->stillSplashing);
    EXPECT_TRUE(title->buttonsAreUp);
    EXPECT_TRUE(title->finishedAddingGuiElements);
}

TEST(FrontEndTest, TheMusicAndSoundSwitchesTurnOffAndOnByTheirToggles) {
    FrontDriver game;
    auto title = game.menuReady();
    game.step();
    ASSERT_TRUE(mirel::MrlState::musicOn && mirel::MrlState::sfxOn);
    // Top right, the sound toggle directly below the music toggle.
    EXPECT_EQ(title->btnToggleMusic->x, 480 - 150);
    EXPECT_EQ(title->btnToggleMusic->y, 0);
    EXPECT_EQ(title->btnToggleSFX->y, title->btnToggleMusic->y + title->btnToggleMusic->height);
    // Both points lie inside the toggles: x is 405, 75 in from their left edge at 330, and the
    // heights are measured from each toggle's own top, so they follow the layout.
    const double music = title->btnToggleMusic->y + 10, sound = title->btnToggleSFX->y + 12;
    const double x = 480 - 75;
    game.app->click(x, music);
    EXPECT_FALSE(mirel::MrlState::musicOn);
    EXPECT_TRUE(mirel::MusicManager::paused);
    // The icon's frame 0 means off and frame 1 means on, for the music and the sound alike.
    EXPECT_EQ(title->tglMusicIcon->getFrame(), 0);
    game.app->click(x, sound);
    EXPECT_FALSE(mirel::MrlState::sfxOn);
    EXPECT_FALSE(mirel::SoundEffectsManager::enabled);
    EXPECT_EQ(title->tglSFXIcon->getFrame(), 0);
    game.step();
    game.screenshot("front_title_switches_off");
    game.app->click(x, music);
    game.app->click(x, sound);
    EXPECT_TRUE(mirel::MrlState::musicOn);
    EXPECT_FALSE(mirel::MusicManager::paused);
    EXPECT_TRUE(mirel::SoundEffectsManager::enabled);
    EXPECT_EQ(title->tglMusicIcon->getFrame(), 1);
    EXPECT_EQ(title->tglSFXIcon->getFrame(), 1);
    EXPECT_EQ(game.top(), title) << "a toggle is no menu choice";
    // The engine's own mute and volume keys are off.
    const double volume = mirel::MrlGraphics::getVolume();
    game.app->tapKey(k::NUMPAD_0);
    game.app->tapKey(k::MINUS);
    EXPECT_FALSE(mirel::MrlGraphics::getMute());
    EXPECT_DOUBLE_EQ(mirel::MrlGraphics::getVolume(), volume);
}

TEST(FrontEndTest, TheInGameMenuOffersSaveOnlyForALivingHeroAndDecidesAtTheChoice) {
    FrontDriver game(&ROOM);
    game.newGameFromMenu("FIGHTER");
    auto inGame = game.openMenu();
    EXPECT_EQ(inGame->itemTexts(), items({"MENU_RESUME_GAME", "MENU_NEW_GAME", "MENU_SAVEQUIT"}));
    EXPECT_EQ(game.stack().size(), 2u);
    game.stepSeconds(1.1);
    game.screenshot("front_ingame_menu");
    // Escape resumes the game below.
    game.tapKey(k::ESCAPE);
    game.step();
    EXPECT_EQ(game.top(), game.play());

    // The flag is set by hand, so the hero counts as dying without a death that would lead away
    // from the play screen. Each menu opened is a new one, which is why the item texts are read
    // again.
    game.hero()->isDying = true;
    inGame = game.openMenu();
    EXPECT_EQ(inGame->itemTexts(), items({"MENU_RESUME_GAME", "MENU_NEW_GAME", "MENU_QUIT"}));
    game.tapKey(k::ESCAPE);
    game.step();

    // Built for a living hero, chosen once the hero is dying: nothing saved.
    game.hero()->isDying = false;
    // The menu must be opened before the flag is set. Opened afterwards it would offer "Quit"
    // instead, and choose() would not find the item.
    game.openMenu();
    game.hero()->isDying = true;
    game.choose("Save & Quit");
    untilNewTitle(game);
    EXPECT_FALSE(hasSave());
}

TEST(FrontEndTest, SaveAndQuitThenResumeGivesTheSameGame) {
    FrontDriver game(&ROOM);
    game.newGameFromMenu("THIEF");
    // In ROOM the start is in column 2 and the stairs are in column 4, so two steps east reach
    // them and Space goes down.
    game.walk(k::D, 2);
    game.tapKey(k::SPACE);
    game.settle();
    ASSERT_EQ(game.level()->index, 1);
    // One step away from the arrival tile makes the hero's position part of what the save must
    // bring back; a resume that merely entered the floor anew would differ.
    game.walk(k::S, 1);
    const auto before = records(game);
    game.openMenu();
    game.choose("Save & Quit");
    untilNewTitle(game);
    EXPECT_FALSE(game.play());

    // Reported as it was saved, once read.
    auto client = std::make_shared<RecordingReportClient>();
    // The recording starts after the quit and its calls are cleared, so the list compared below
    // holds reports of the resumed game alone.
    analytics::AnalyticsSettings settings;
    analytics::Analytics::create("app://duvessa", settings, client);
    analytics::Analytics::enabled = true;
    client->calls.clear();

    game.menuReady();
    game.choose("Resume Game");
    // Being on the play screen is not enough: the game must have started and the loading flag must
    // be down before its state can be compared.
    game.app->stepUntil([&] { return game.play() && game.play()->started && !dv::GameState::loadingGame; },
                        "the resumed game");
    game.step();
    EXPECT_EQ(records(game), before);
    EXPECT_EQ(game.hero()->playerClassID, "THIEF");
    // The class and the floor are reported from the save. The 1 in both counters matches the floor
    // index reached before quitting.
    const std::vector<std::string> expected = {
        "play", "custom|" + data::Resources::getString("THIEF") + "|Class Selected",
        "counter|Level Reached|1", "counter|Level Reached U|1|U"};
    EXPECT_EQ(client->calls, expected);
}

namespace {
// The two newest (top) lines of the notification stack.
std::vector<std::string> topNotifications() {
    // Index 0 is the newest line. A failed save puts up two lines, so two are read; with no stack
    // or fewer lines the list is shorter and the comparison fails instead of reading past the end.
    std::vector<std::string> texts;
    if (auto stack = dv::DvTextNotification::getInstance())
        for (size_t i = 0; i < stack->notifications.size() && i < 2; ++i)
            texts.push_back(stack->notifications[i]->getText());
    return texts;
}
} // namespace

// A store that refuses every write, as a read-only one does: each save made
// in play is told in the game, "Save & Quit" stays in the game with the older
// save kept, and once the store takes writes again it saves and quits.
TEST(FrontEndTest, ASaveTheStoreRefusesIsToldAndSaveAndQuitStaysInTheGame) {
    // The two steps of freshRun() are written out here because the test keeps the store itself, to
    // make its writes fail and to look at what it holds.
    dv::App::resetStatics();
    auto memory = std::make_shared<platform::LocalStoreMemory>();
    platform::LocalStore::install(memory);
    {
        FrontDriver game(&ROOM);
        game.newGameFromMenu("FIGHTER");
        // Floor 2, saved by the stairs.
        game.walk(k::D, 2);
        game.tapKey(k::SPACE);
        game.settle();
        // The save after a descent is delayed by 0.2 s, so 0.3 s lets it happen before the store
        // is looked at.
        game.stepSeconds(0.3);
        const auto older = memory->stored("duvessa");
        ASSERT_TRUE(older && hasSave());

        // Writes are refused only from here on, so the store already holds a good save, and each
        // later failure can be checked against that older content.
        memory->setFailFlush(true);
        game.walk(k::D, 2);
        game.tapKey(k::SPACE);
        game.settle();
        game.stepSeconds(0.3);
        ASSERT_EQ(game.level()->index, 2);
        EXPECT_EQ(topNotifications(), items({"NOTIFY_SAVE_FAILED", "NOTIFY_SAVE_UNCHANGED"}));
        game.screenshot("front_autosave_failed");
        EXPECT_EQ(memory->stored("duvessa"), older);

        game.stepSeconds(2.5);
        game.openMenu();
        game.choose("Save & Quit");
        game.step();
        EXPECT_EQ(game.top(), game.play()) << "back in the game";
        // The first line is the same for both failures and the second tells them apart: the save
        // is unchanged after a descent, or can be tried again after "Save & Quit".
        EXPECT_EQ(topNotifications(), items({"NOTIFY_SAVE_FAILED", "NOTIFY_SAVE_RETRY"}));
        game.step(3);
        game.screenshot("front_save_failed");
        // A switch to another screen goes through a fade, so one frame back in the game proves
        // little; the extra second would show a switch that had begun anyway.
        game.stepSeconds(1);
        EXPECT_EQ(game.top(), game.play()) << "no switch to the title";
        EXPECT_EQ(memory->stored("duvessa"), older);
        // Play goes on.
        const auto from = game.heroTile();
        game.walk(k::A, 1);
        EXPECT_EQ(game.heroTile().x, from.x - 1);

        memory->setFailFlush(false);
        game.openMenu();
        game.choose("Save & Quit");
        untilNewTitle(game);
        // hasSave() would be true for the older save as well, so the changed content is what
        // proves that a new one was written.
        ASSERT_NE(memory->stored("duvessa"), older);
        EXPECT_TRUE(hasSave());
    }

    // Deactivation still tries the save and always ends the program.
    freshRun();
    auto refusing = std::make_shared<platform::LocalStoreMemory>();
    refusing->setFailFlush(true);
    platform::LocalStore::install(refusing);
    FrontDriver closing(&ROOM);
    closing.newGameFromMenu("WIZARD");
    closing.host.deactivate();
    EXPECT_TRUE(closing.host.quitRequested());
    // This store refused writes from the beginning, so nothing at all may be stored, while the
    // request to quit still stands.
    EXPECT_FALSE(refusing->stored("duvessa"));
}

TEST(FrontEndTest, DeactivationSavesOnlyARunningGameAndAlwaysEnds) {
    const struct {
        const char* what;
        std::function<void(FrontDriver&)> reach;
        bool saved;
    } cases[] = {
        {"on the title", [](FrontDriver& g) { g.menuReady(); }, false},
        {"in the class story",
         [](FrontDriver& g) {
             g.menuReady();
             g.choose("New Game");
             g.toSelection();
             g.app->tapKey(k::ENTER);
             g.app->stepUntil([&g] { return g.story() != nullptr; }, "the class story");
         },
         false},
        {"during play", [](FrontDriver& g) { g.newGameFromMenu("WIZARD"); }, true},
        {"under the in-game menu",
         [](FrontDriver& g) {
             g.newGameFromMenu("FIGHTER");
             g.openMenu();
         },
         true},
        {"while the hero dies",
         [](FrontDriver& g) {
             g.newGameFromMenu("FIGHTER");
             g.hero()->isDying = true;
         },
         false},
    };
    for (const auto& c : cases) {
        freshRun();
        FrontDriver game(&ROOM);
        c.reach(game);
        // Reaching the state must not save anything by itself; otherwise a save found after
        // deactivation would prove nothing about it.
        ASSERT_FALSE(hasSave()) << c.what;
        game.host.deactivate();
        EXPECT_EQ(hasSave(), c.saved) << c.what;
        EXPECT_TRUE(game.host.quitRequested()) << c.what;
    }
}

TEST(FrontEndTest, FocusLossStopsTheHeroAndLetsGoOfHeldKeys) {
    FrontDriver game(&ROOM);
    game.newGameFromMenu("FIGHTER");
    // The key is pressed and not released, so it is still held when the focus goes. The release
    // would happen outside the window, so the focus loss itself has to clear it.
    game.keyDown(k::D);
    game.step();
    game.host.focusOut();
    EXPECT_FALSE(game.play()->isPlayerActing);
    EXPECT_FALSE(mirel::MrlGraphics::keys->pressed("D"));
    EXPECT_TRUE(mirel::MusicManager::paused);
    game.host.focusIn();
    EXPECT_FALSE(mirel::MusicManager::paused);
}

TEST(FrontEndTest, CharacterCreationStartsANewGameOfEachClassAndTellsTheIntroOnce) {
    FrontDriver game(&ROOM);
    const char* classes[] = {"FIGHTER", "THIEF", "WIZARD"};
    bool first = true;
    for (const char* id : classes) {
        // The first class starts from the title and the later ones from the in-game menu of the
        // game just begun, so one run covers both ways into character creation.
        if (!first) game.openMenu();
        game.menuReady();
        game.choose("New Game");
        auto create = game.stepUntilTop<dv::CreateCharState>("character creation");
        // The screen needs its first frames to be built before storyScreen tells whether the intro
        // is shown. It is expected for the first class and not for the other two.
        game.step(2);
        EXPECT_EQ(create->storyScreen, first) << id;
        if (first) {
            game.app->stepUntil([create] { return create->scroller && create->scroller->respondInput; },
                                "intro");
            game.screenshot("front_intro");
        }
        first = false;
        game.toSelection();
        // The choice begins at the fighter and wraps around: one step right is the thief, one step
        // left is the wizard.
        if (std::string(id) == "THIEF") game.app->tapKey(k::RIGHT);
        if (std::string(id) == "WIZARD") game.app->tapKey(k::LEFT);
        EXPECT_EQ(create->curClass, id);
        if (std::string(id) == "THIEF") {
            game.stepSeconds(0.3);
            game.screenshot("front_create_character");
        }
        game.app->tapKey(k::ENTER);
        game.app->stepUntil([&] { return game.play() != nullptr; }, "the play screen");
        EXPECT_EQ(game.play()->chosenClass, id);
        // The test's own pointer keeps the creation screen's object alive, so its flag can still
        // be read after the program has left it.
        EXPECT_TRUE(create->destroyed);
        game.app->stepUntil([&] { return game.story() && game.story()->respondInput; }, "the class story");
        // The first Space brings the class story into place. The second one, sent once the display
        // exists, continues from the story into the game.
        game.tapKey(k::SPACE);
        game.app->stepUntil([&] { return game.play()->gameUI != nullptr; }, "the display");
        game.tapKey(k::SPACE);
        game.app->stepUntil([&] { return game.play()->started; }, "the game");
        EXPECT_EQ(game.hero()->playerClassID, id);
        // What the creation drew from stays usable.
        ASSERT_TRUE(dv::SpritePlayer::instance);
        EXPECT_NE(dv::SpritePlayer::instance->getSpriteIndex("wizard"), 0);
        EXPECT_TRUE(game.hero()->getPixels());
        EXPECT_TRUE(game.hero()->getFramePixels());
    }
}

TEST(FrontEndTest, PicksBeforeAndAfterTheStartChangeOnlyWhatIsShown) {
    FrontDriver game(&ROOM);
    game.menuReady();
    game.choose("New Game");
    auto create = game.toSelection();
    // Pressing the selected class again starts with it; a pick during the
    // fade shows, but the start keeps the class it was taken with.
    game.app->tapKey(k::RIGHT);
    // Two steps right go from fighter to thief to wizard, the same class that one step left
    // reaches.
    game.app->tapKey(k::RIGHT);
    EXPECT_EQ(create->curClass, "WIZARD");
    create->changeSelection("WIZARD");
    create->changeSelection("FIGHTER");
    EXPECT_EQ(create->curClass, "FIGHTER");
    game.app->stepUntil([&] { return game.play() != nullptr; }, "the play screen");
    EXPECT_EQ(game.play()->chosenClass, "WIZARD");
}

TEST(FrontEndTest, TheFinalDeathLeadsToGameOverWhoseLastChoiceDecides) {
    FrontDriver game(&ROOM);
    game.newGameFromMenu("FIGHTER");
    auto killer = game.addMonster(3, 2);
    // With no lives left this death is the final one, so it leads to the game-over screen. The
    // kill is made directly instead of being fought out.
    game.hero()->lives = 0;
    killer->killActor(game.play().get(), game.hero(), 100);
    auto over = game.stepUntilTop<dv::GameOverState>("the game-over screen");
    EXPECT_FALSE(hasSave());
    game.stepSeconds(1.2);
    game.screenshot("front_game_over");
    // Escape, then "New Game" during the fade: character creation.
    game.tapKey(k::ESCAPE);
    // A few frames in, the fade begun by Escape is still running, and Enter replaces its target.
    // This is the opposite of the title, where the first of two choices holds.
    game.step(5);
    game.app->tapKey(k::ENTER);
    game.stepUntilTop<dv::CreateCharState>("character creation");
}

TEST(FrontEndTest, ClearingTheLastFloorLeadsToVictoryThenTheTitle) {
    FrontDriver game(&ROOM);
    game.newGameFromMenu("FIGHTER");
    // The ending is started directly, without playing through the floors that lead to it.
    dv::GameView::current().startBossAnim();
    auto win = game.stepUntilTop<dv::WinState>("the victory screen");
    const double scale = win->Figurescale.x;
    game.stepSeconds(1);
    EXPECT_LT(win->Figurescale.x, scale);
    // This press comes about 1 s after the screen appears and is ignored. The next comes after 1.5
    // s more, past the 2 s limit, and brings the text into place; the third starts the fade.
    game.app->click(240, 160);
    EXPECT_FALSE(win->scroller->arrived()) << "input counts after 2 s";
    game.stepSeconds(1.5);
    game.screenshot("front_victory");
    game.app->click(240, 160);
    EXPECT_TRUE(win->scroller->arrived());
    game.app->click(240, 160);
    // 2.5 s is still inside the 3 s fade, so the victory screen must be on top; the title follows
    // after that.
    game.stepSeconds(2.5);
    EXPECT_EQ(game.top(), win) << "a 3 s fade";
    game.stepUntilTop<dv::MainMenuState>("the title");
}

// Each story the scroller tells, brought into place by a press, stands
// whole on the 480 x 320 stage: the intro, every class's story and the
// ending. A taller column would be centred with its first and last lines
// off the screen.
TEST(FrontEndTest, EveryStoryStandsInsideTheStageOnceInPlace) {
    FrontDriver game(&ROOM);
    // Waits until the story takes input and presses once, which leaves the text in place but the
    // story not yet continued; the caller sends the next press. A failed assertion in here ends
    // this lambda only, not the test.
    auto inPlace = [&](const dv::DvTextScrollerPtr& story, const std::string& name) {
        ASSERT_TRUE(story) << name;
        game.app->stepUntil([&] { return story->respondInput; }, "the story to take input", 200);
        game.tapKey(k::SPACE);
        ASSERT_TRUE(story->arrived()) << name;
        game.step();
        game.screenshot("story_" + name);
        ASSERT_FALSE(story->cols.empty()) << name;
        for (const auto& column : story->cols) {
            const std::string box = name + ": (" + std::to_string(column->x) + ", " +
                                    std::to_string(column->y) + ") " + std::to_string(column->width) + " x " +
                                    std::to_string(column->height);
            // A column too tall fails at both edges, as it is centred: one 340 high would start at
            // (320 - 340) / 2 = -10 and end at 330, below the stage's 320.
            EXPECT_GE(column->x, 0) << box;
            EXPECT_GE(column->y, 0) << box;
            EXPECT_LE(column->x + column->width, game.host.stage().stageWidth()) << box;
            EXPECT_LE(column->y + column->height, game.host.stage().stageHeight()) << box;
        }
    };

    game.menuReady();
    game.choose("New Game");
    auto create = game.stepUntilTop<dv::CreateCharState>("character creation");
    game.app->stepUntil([&] { return create->scroller != nullptr; }, "the intro");
    inPlace(create->scroller, "intro");
    game.tapKey(k::SPACE);
    game.app->stepUntil([&] { return !create->storyScreen && create->state == 1; }, "the class selection");
    for (const char* id : {"FIGHTER", "THIEF", "WIZARD"}) {
        // The fighter is chosen on the selection already open after the intro. For the other
        // classes a game is running, so the way leads through its menu back to character creation.
        if (game.play()) {
            game.openMenu();
            game.choose("New Game");
            // A second visit has no intro once the screen is built.
            game.stepUntilTop<dv::CreateCharState>("character creation");
            game.step(2);
            create = game.toSelection();
        }
        if (std::string(id) == "THIEF") game.app->tapKey(k::RIGHT);
        if (std::string(id) == "WIZARD") game.app->tapKey(k::LEFT);
        game.app->tapKey(k::ENTER);
        game.app->stepUntil([&] { return game.story() != nullptr; }, "the class story");
        inPlace(game.story(), id);
        game.tapKey(k::SPACE);
        game.app->stepUntil([&] { return game.play()->gameUI != nullptr; }, "the display");
        game.tapKey(k::SPACE);
        game.app->stepUntil([&] { return game.play()->started; }, "the game");
    }
    dv::GameView::current().startBossAnim();
    auto win = game.stepUntilTop<dv::WinState>("the victory screen");
    inPlace(win->scroller, "victory");
}

TEST(FrontEndTest, OnceTheEndingHasBegunNoControlOfTheDisplayActsAndTheVictoryComes) {
    const auto centre = [](const mirel::MrlObject& control) {
        return mirel::MrlPoint(control.x + control.width / 2, control.y + control.height / 2);
    };
    // Each row names a control, how to find it in the display, and whether the map panel is down
    // at the time. A null target stands for the F1 key, which has no place to click.
    const struct {
        const char* control;
        std::function<mirel::MrlObjectPtr(dv::GameUI&)> target;
        bool mapDown;
    } cases[] = {
        {"menu", [](dv::GameUI& d) { return d.btnMenu; }, false},
        {"menu over the map", [](dv::GameUI& d) { return d.btnMenu; }, true},
        {"portrait", [](dv::GameUI& d) { return d.btnMainView; }, false},
        {"map", [](dv::GameUI& d) { return d.btnMapView; }, false},
        {"inventory", [](dv::GameUI& d) { return d.btnInventoryView; }, false},
        {"potion belt", [](dv::GameUI& d) { return d.bagDialog->equippedConsumables->cells[0]; }, false},
        {"spell belt", [](dv::GameUI& d) { return d.bagDialog->equippedSpells->cells[0]; }, false},
        {"help key over the map", nullptr, true},
    };
    for (const auto& c : cases) {
        freshRun();
        FrontDriver game(&ROOM);
        game.newGameFromMenu("FIGHTER");
        const auto play = game.play();
        auto display = dv::GameUI::getInstance();
        ASSERT_TRUE(display);
        // The belts hold a potion and a spell that would each pass a turn.
        game.hero()->hp = 1;
        // The cell's proxy does not own the potion, so the pointer locked here is what keeps its
        // count readable whatever happens to the display.
        auto potion = display->bagDialog->equippedConsumables->cells[0]->getProxy()->item.lock();
        ASSERT_TRUE(potion && display->bagDialog->equippedSpells->cells[0]->getProxy());
        const int potions = potion->stackSize;
        if (c.mapDown) {
            game.tapKey(k::M);
            // The panel must have finished dropping; a press during its movement would test a
            // different state.
            game.app->stepUntil(
                [&] { return display->hasCurrentPanel() && !display->currentPanelDropping(); },
                "the map down");
        }
        // Taken after the map is down and before the ending starts, so a difference later can come
        // only from the control pressed.
        const int turns = game.turns();
        // The floor's completion, then the control within the 0.25 s the
        // display still stands.
        dv::GameView::current().startBossAnim();
        ASSERT_TRUE(play->endingAnim);
        if (!c.target) {
            game.tapKey(k::F1);
        } else {
            const auto at = centre(*c.target(*display));
            game.app->click(at.x, at.y);
        }
        // The display must still stand when the press has been made; if it were gone, a control
        // doing nothing would prove nothing.
        ASSERT_TRUE(play->gameUI) << c.control;
        // 0.15 s lies within the 0.25 s the display remains. The same wait again makes 0.30 s, by
        // which time it must be gone.
        game.stepSeconds(0.15);
        EXPECT_TRUE(game.top() == play) << c.control;
        EXPECT_FALSE(dv::HelpState::onStack()) << c.control;
        // The map panel has to stay as it was in both directions: not opened by its button, and
        // not closed by a press made while it is down.
        EXPECT_EQ(display->mapPanelCurrent(), c.mapDown) << c.control;
        EXPECT_EQ(display->hasCurrentPanel(), c.mapDown) << c.control;
        EXPECT_EQ(potion->stackSize, potions) << c.control;
        EXPECT_EQ(game.turns(), turns) << c.control;
        // The display gone, the floor is shown whatever was down.
        game.stepSeconds(0.15);
        EXPECT_FALSE(play->gameUI) << c.control;
        EXPECT_TRUE(game.level()->visible) << c.control;
        game.stepUntilTop<dv::WinState>("the victory screen");
    }
}

TEST(FrontEndTest, TheCreditsTakeInputAfterASecond) {
    FrontDriver game;
    game.menuReady();
    game.choose("Credits");
    auto credits = game.stepUntilTop<dv::CreditsState>("the credits");
    // The press at 0.5 s is too early and leaves state 0. After 0.6 s more, 1.1 s in all, the
    // second press counts and the credits end.
    game.stepSeconds(0.5);
    game.app->click(240, 160);
    game.step();
    EXPECT_EQ(credits->state, 0);
    game.stepSeconds(0.6);
    game.screenshot("front_credits");
    game.app->click(240, 160);
    game.step();
    EXPECT_EQ(credits->state, 2);
    game.stepUntilTop<dv::MainMenuState>("the title");
}

// The update check: one request per run for "dv_update/dv.txt" under the
// site, a link on this and every later menu only for a newer version.
TEST(UpdateCheckTest, ANewerVersionShowsTheLinkOnThisAndLaterMenus) {
    LoopbackServer server(LoopbackServer::ok("version=1.4&url=https%3A%2F%2Fexample.org%2Fdv"));
    // The address must be set before the program is built, because its title menu is what starts
    // the check.
    data::Configuration::updateSiteAddress = server.root();
    std::vector<std::string> opened;
    // Links are recorded here in place of being opened; returning true reports success to the
    // caller.
    dv::UpdateCheck::opener = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    FrontDriver game;
    // The reply comes over a real connection while the game's time moves by frames, so the loop
    // steps, sleeps briefly and gives up after 20 s of real time instead of hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (dv::UpdateCheck::pending() && std::chrono::steady_clock::now() < giveUp) {
        game.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto title = game.menuReady();
    game.step();
    ASSERT_TRUE(title->gamePageLink);
    EXPECT_EQ(title->gamePageLink->getText(), "Upgrade to version 1.4!");
    game.screenshot("front_title_upgrade");
    game.app->click(20, 8);
    // The reply held the link percent-encoded, so this also shows that it is decoded before it is
    // opened.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/dv"});
    // A later title of the run: the link again, no second request.
    game.choose("Credits");
    game.stepUntilTop<dv::CreditsState>("the credits");
    game.stepSeconds(1.2);
    game.app->click(240, 160);
    auto later = game.stepUntilTop<dv::MainMenuState>("the next title");
    game.step();
    EXPECT_TRUE(later->showingUpdate);
    // The whole list is compared, so a second request from the later menu would fail here even
    // though the link is shown there.
    EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /dv_update/dv.txt HTTP/1.1"});
}

// The replies fail for different reasons: a version not above ours, one that cannot be read as a
// number, an error status, too much data, or no reply. The oversized one offers 1.4, which would
// show the link if its size did not rule it out.
TEST(UpdateCheckTest, NoNewerVersionOrNoAnswerShowsNothing) {
    const struct {
        const char* what;
        std::string reply;
        bool silent;
    } cases[] = {
        {"1.3", LoopbackServer::ok("version=1.3&url=https://example.org/"), false},
        {"1.2", LoopbackServer::ok("version=1.2&url=https://example.org/"), false},
        {"an empty version", LoopbackServer::ok("version=&url=https://example.org/"), false},
        {"a version not of digits and dots", LoopbackServer::ok("version=2.0beta&url=https://example.org/"),
         false},
        {"a 404", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", false},
        {"an oversized answer",
         LoopbackServer::ok("version=1.4&url=https://example.org/&pad=" + std::string(8000, 'x')), false},
        {"a server that never answers", "", true},
    };
    for (const auto& c : cases) {
        // Each case a run of its own.
        freshRun();
        LoopbackServer server(c.reply, c.silent);
        data::Configuration::updateSiteAddress = server.root();
        // The silent server never ends the request, so this limit does. At 1.5 s it is far below
        // the 20 s at which the loop below gives up.
        dv::UpdateCheck::totalTimeoutMs = 1500;
        FrontDriver game;
        // Frames go on while the request is out, unanswered.
        if (c.silent) {
            game.step();
            EXPECT_TRUE(dv::UpdateCheck::pending()) << c.what;
        }
        // Thirty steps must give thirty frames even with the request open, which shows that
        // waiting for the network does not hold up the game.
        const int64_t frames = game.host.frameCount();
        game.step(30);
        EXPECT_EQ(game.host.frameCount(), frames + 30) << c.what;
        // Until the reply, or the time-out, in real time.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (dv::UpdateCheck::pending() && std::chrono::steady_clock::now() < giveUp) {
            game.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(dv::UpdateCheck::pending()) << c.what;
        // One request even after an error or a time-out: a failed check is not tried again in the
        // same run.
        EXPECT_EQ(server.requests().size(), 1u) << c.what;
        game.menuReady();
        game.step();
        EXPECT_FALSE(game.menu()->showingUpdate) << c.what;
        EXPECT_FALSE(game.menu()->gamePageLink) << c.what;
    }
}

TEST(UpdateCheckTest, WithoutASiteNothingIsRequested) {
    // The server is ready with a version that would count as newer, but its address is never
    // configured, so a link or a request could come only from a check that should not happen.
    LoopbackServer server(LoopbackServer::ok("version=9.9"));
    FrontDriver game;
    EXPECT_FALSE(dv::UpdateCheck::pending());
    game.menuReady();
    game.stepSeconds(0.5);
    EXPECT_TRUE(server.requests().empty());
    // The check counts as done even though there was nothing to ask.
    EXPECT_TRUE(dv::MainMenuState::hasCheckedForUpdate);
    EXPECT_FALSE(game.menu()->showingUpdate);
}

TEST(UpdateCheckTest, OnlyDigitsAndDotsAboveOursAreNewerAndOnlySafeHttpsLinksOpen) {
    // "1.30" is no newer than "1.3", so the version is compared as one decimal number and not part
    // by part, where 30 would beat 3. Signs, exponents and a trailing space make a version
    // unreadable, and so not newer.
    const std::pair<const char*, bool> versions[] = {{"1.4", true},  {"2", true},    {"1.30", false},
                                                     {"1.3", false}, {"1.2", false}, {"", false},
                                                     {"1e9", false}, {"-2", false},  {"1.4 ", false}};
    for (const auto& [version, newer] : versions)
        EXPECT_EQ(dv::UpdateCheck::isNewer(version), newer) << version;
    const std::pair<std::string, bool> links[] = {{"https://example.org/dv", true},
                                                  {"http://example.org/dv", false},
                                                  {"file:///etc/passwd", false},
                                                  {"https://example.org/a b", false},
                                                  {"https://example.org/\n--help", false},
                                                  {"-https://example.org", false},
                                                  {"https://" + std::string(600, 'a'), false},
                                                  {"https://", false}};
    std::vector<std::string> opened;
    dv::UpdateCheck::opener = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    for (const auto& [url, safe] : links)
        EXPECT_EQ(dv::UpdateCheck::openLink(url), safe) << url;
    // A refused link must not reach the opener at all, so just the one accepted address is
    // recorded.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/dv"});
    // %3A and %2F become a colon and a slash, and a plus becomes a space. "%zz" is no valid code
    // and stays as written, and the line ending after the last value is dropped.
    EXPECT_EQ(
        dv::UpdateCheck::parseVariables("version=1.4&url=https%3A%2F%2Fa.b%2Fc+d&x=%zz\r\n"),
        (std::map<std::string, std::string>{{"version", "1.4"}, {"url", "https://a.b/c d"}, {"x", "%zz"}}));
    EXPECT_EQ(dv::UpdateCheck::fileAddress("https://a.b"), "https://a.b/dv_update/dv.txt");
    EXPECT_EQ(dv::UpdateCheck::fileAddress(""), std::nullopt);
    EXPECT_EQ(dv::UpdateCheck::fileAddress("ftp://a.b/"), std::nullopt);
}
