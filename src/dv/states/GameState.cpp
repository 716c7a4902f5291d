/*
 * Builds a new or resumed game in steps, connects world, hero and display, and takes them down
 * again. For a new game, init() shows the class's story, startScroller() makes the world and the
 * hero, the display is built while the story scrolls, and finalInit() starts play at its end. A
 * resumed game skips the story and ends in load(), which puts the save over the fresh game. World
 * and hero live in data::Registery, shared by the whole program, so a screen replaces them on
 * start and clears them in destroy(). The static loadingGame selects the path and is cleared once
 * used.
 */
#include "dv/states/GameState.h"

#include "analytics/Analytics.h"
#include "analytics/AnalyticsLevel.h"
#include "analytics/AnalyticsPlayer.h"
#include "assets/fonts/FontDungeon.h"
#include "assets/pictures/SpriteKnightEntry.h"
#include "assets/pictures/SpriteThiefEntry.h"
#include "assets/pictures/SpriteWizardEntry.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/SaveSystem.h"
#include "data/io/LocalStoreIO.h"
#include "dv/DvItem.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "dv/DvSaveCheck.h"
#include "dv/DvSaveError.h"
#include "dv/DvTables.h"
#include "dv/DvWorld.h"
#include "dv/SpriteTiles.h"
#include "dv/states/HelpState.h"
#include "dv/states/PlayView.h"
#include "mirel/DvPopup.h"
#include "mirel/MrlFade.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"
#include "platform/Clock.h"
#include "platform/Tweener.h"

namespace dv {

namespace {

// A new play screen with a new game: where the game over and the victory
// lead when no screen is set for them.
std::shared_ptr<mirel::MrlState> newGameScreen() {
    return std::make_shared<GameState>();
}

} // namespace

// Runs fn on this screen after a delay, unless the screen is gone or destroyed by then. It needs a
// screen already held by a shared pointer, so it cannot be used from the constructor.
void GameState::later(double seconds, std::function<void(GameState&)> fn) {
    std::weak_ptr<GameState> weak = std::static_pointer_cast<GameState>(shared_from_this());
    platform::Tweener::shared().delayedCall(seconds, [weak, fn = std::move(fn)] {
        auto me = weak.lock();
        if (me && !me->destroyed) fn(*me);
    });
}

GameState::GameState() {
    installView();
}

GameState::~GameState() = default;

double GameState::now() {
    return platform::Clock::getTimer() / 1000.0;
}

// Null while no game object exists.
std::shared_ptr<mirel::MrlState> GameState::currentScreen() {
    const mirel::MrlGame* root = mirel::MrlGraphics::_game;
    return root ? root->state : nullptr;
}

std::shared_ptr<GameState> GameState::current() {
    return std::dynamic_pointer_cast<GameState>(PlayScreen::current());
}

bool GameState::helpShown() const {
    return HelpState::onStack();
}

void GameState::showHelp() {
    mirel::MrlGraphics::pushState(HelpState::getInstance());
}

bool GameState::canSave() const {
    // There is nothing whole to save before finalInit() has set started, nor once an ending is
    // pending or playing.
    if (destroyed || !started || endingAnim || endingPending) return false;
    const auto player = hero();
    // Zero lives still allow a save, since that is the last life being played; zero health does
    // not.
    return player && !player->isDying && player->lives >= 0 && player->hp > 0;
}

void GameState::installView() {
    // Kept when installed: a play screen may be made during one of its calls.
    if (!dynamic_cast<PlayView*>(&GameView::current())) GameView::install(std::make_shared<PlayView>());
}

void GameState::goToGameOver() {
    // Without a set game over screen this leads to a new game. If the maker returns nothing, the
    // current screen stays.
    const mirel::MrlStateClass next = gameOverScreen ? gameOverScreen : newGameScreen;
    if (auto overScreen = next()) mirel::MrlGraphics::setState(overScreen);
}

void GameState::resetStatics() {
    loadingGame = false;
    msHideDelay = 3;
    keyPressCounter = 0;
    gameOverScreen = nullptr;
    victoryScreen = nullptr;
}

// Null when no hero is registered or the registered object is of another type, so callers test the
// result.
std::shared_ptr<DvPlayer> GameState::hero() const {
    return std::dynamic_pointer_cast<DvPlayer>(data::Registery::player);
}

std::shared_ptr<DvLevel> GameState::level() const {
    auto world = std::dynamic_pointer_cast<DvWorld>(data::Registery::world);
    return world ? world->getLevel() : nullptr;
}

void GameState::create() {
    DvState::create();
    started = endingAnim = endingPending = lastMouse = false;
    // A default that the class selection overwrites before init() reads it.
    chosenClass = "FIGHTER";
    if (mirel::MrlGraphics::fade) mirel::MrlGraphics::fade->start(false, 0, 0.25);
    // The three stamps start equal, so time is counted from the opening of the screen.
    resumeActingTime = resumeSlidingTime = msMoveStamp = now();
}

void GameState::init() {
    classEntry();
}

void GameState::classEntry() {
    if (scroller) {
        remove(scroller);
        scroller->destroy();
        scroller.reset();
    }
    const auto row = requireTable("classes.txt")->getEntry("ID", chosenClass);
    // Without a row, or with a picture name not matched below, startScroller() is not scheduled
    // and the set-up goes no further. A new class therefore needs both a row in the table and a
    // branch here.
    if (!row) return;
    const std::string entry = row->getField("EntryBG").asString();
    const mirel::MrlImageClass* picture = nullptr;
    if (entry == "SpriteKnightEntry")
        picture = &SpriteKnightEntry::imageClass();
    else if (entry == "SpriteThiefEntry")
        picture = &SpriteThiefEntry::imageClass();
    else if (entry == "SpriteWizardEntry")
        picture = &SpriteWizardEntry::imageClass();
    else
        return;
    // The pointer is off the screen during the story; finalInit() adds it again.
    if (auto cursor = getCursor()) remove(cursor);
    scroller = std::make_shared<DvTextScroller>(picture);
    scroller->addColumn(60, 520, data::Resources::getString(entry, true), true,
                        FontDungeon::instance()->fontName(), 32);
    add(scroller);
    later(0.01, [](GameState& me) { me.startScroller(); });
    // The scroller is made for a resumed game too, but stays hidden until startScroller() removes
    // it.
    if (loadingGame) scroller->visible = false;
}

void GameState::startScroller() {
    // First, because the display and finalInit() look up the world and the hero in the registry.
    initRegistry();
    // A resumed game reports once its save is read (finalInit).
    if (!loadingGame) analytics::Analytics::play();
    if (loadingGame) {
        // Comes before the scroller is dropped. The steps that initGameUI() queues on the scroller
        // go with it, which is why the health bars are set up directly below.
        initGameUI();
        if (scroller) {
            remove(scroller);
            scroller->destroy();
            scroller.reset();
        }
        if (gameUI) gameUI->initHealthBars();
        later(0.01, [](GameState& me) { me.finalInit(); });
        return;
    }
    if (!scroller) return;
    scroller->startScroll(6);
    std::weak_ptr<GameState> weak = std::static_pointer_cast<GameState>(shared_from_this());
    // Wraps a method of the screen so that it can be called late: it does nothing once the screen
    // is gone or destroyed.
    auto alive = [weak](void (GameState::*step)()) {
        return [weak, step] {
            auto me = weak.lock();
            if (me && !me->destroyed) ((*me).*step)();
        };
    };
    scroller->whileScrolling({alive(&GameState::initGameUI)});
    // finalInit() adds the display to the screen, so it is tied to the end of the scroll, after
    // the step that builds the display.
    scroller->onComplete(alive(&GameState::finalInit));
}

void GameState::initRegistry() {
    // The old world goes while the old hero is still registered, the same order as in destroy().
    if (auto world = std::dynamic_pointer_cast<DvWorld>(data::Registery::world)) world->destroy();
    data::Registery::world.reset();
    if (auto player = hero()) player->destroy();
    data::Registery::player.reset();
    data::Registery::world = std::make_shared<DvWorld>(loadingGame);
    data::Registery::player = std::make_shared<DvPlayer>(chosenClass);
}

void GameState::initGameUI() {
    // The display is built once per screen; a second call would register its callbacks on the
    // world again.
    if (gameUI) return;
    platform::setRenderQuality(platform::Quality::HIGH);
    gameUI = GameUI::create();
    // Above the floor, which is on layer -1, and below the pointer on layer 100.
    gameUI->zIndex = 50;
    // The world and the scroller keep these callbacks, so they hold the display weakly and do
    // nothing after it has gone.
    std::weak_ptr<GameUI> display = gameUI;
    auto on = [display](void (GameUI::*step)()) {
        return [display, step] {
            if (auto ui = display.lock()) ((*ui).*step)();
        };
    };
    // Spreads three parts of the display's set-up over the story. On a resumed game load() runs
    // the same three after the save is applied.
    if (scroller)
        scroller->whileScrolling(
            {on(&GameUI::initChests), on(&GameUI::initHealthBars), on(&GameUI::initPopups)});
    if (auto world = std::dynamic_pointer_cast<DvWorld>(data::Registery::world)) {
        world->addOnNewLevel(on(&GameUI::updateMapPanel));
        world->addOnNewLevel(on(&GameUI::initPopups));
        world->addOnNewLevel(on(&GameUI::initChests));
    }
    if (auto player = hero()) {
        // One tooltip serves the hero: it is drawn with the display's popups, and render() empties
        // it after a turn.
        auto tooltip = std::make_shared<mirel::DvPopup>(180, "", gameUI->popups);
        gameUI->popups->add(tooltip);
        player->setPopup(tooltip);
    }
}

void GameState::finalInit() {
    // Play starts once, even if a second call arrives.
    if (started) return;
    auto player = hero();
    auto world = std::dynamic_pointer_cast<DvWorld>(data::Registery::world);
    if (!player || !world) return;
    if (auto cursor = getCursor()) add(cursor);
    // The hero and the world are held by the registry, not by the display, so their callbacks must
    // not keep it alive.
    std::weak_ptr<GameUI> display = gameUI;
    player->addOnInjure([display](int damage) {
        if (auto ui = display.lock()) ui->doPlayerInjureEffect(damage);
    });
    player->addOnKill([display] {
        if (auto ui = display.lock()) ui->doPlayerInjureEffect(0);
    });
    player->addOnGainXP([display](int amount) {
        if (auto ui = display.lock()) ui->doPlayerGainXP(amount);
    });
    player->addOnMove([display](DvActor& mover) {
        if (auto ui = display.lock()) ui->checkTileItems(mover);
    });
    std::weak_ptr<GameState> weak = std::static_pointer_cast<GameState>(shared_from_this());
    world->addOnNewLevel([weak] {
        if (auto me = weak.lock()) me->onNewLevelCallBack();
    });
    // The bag gets its slots before the starting kit is handed out.
    if (gameUI) gameUI->addSlotsToBag(*player->bag);
    // Given on a resumed game as well; load() then applies the saved hero, and if the save fails
    // the new hero keeps the kit.
    for (const std::string& id : DvPlayer::startingKit(chosenClass))
        player->give(id);
    if (!loadingGame) analytics::AnalyticsPlayer::ClassSelected(chosenClass);
    player->rechargeSpells();
    if (scroller) {
        remove(scroller);
        scroller->destroy();
        scroller.reset();
    }
    if (gameUI) add(gameUI);
    const auto floor = world->getLevel();
    floor->zIndex = -1;
    // A resumed floor reports itself once its save is read: until then it
    // is floor 0, empty.
    std::unique_ptr<analytics::AnalyticsLevel> report;
    // Taken off before the floor is added, and put back after load() if the floor has not got a
    // report of its own.
    if (loadingGame) report = std::move(floor->analyticsLevel);
    add(floor);
    // A resumed floor is still empty here, so load() works out the field of view after filling it.
    if (!loadingGame) floor->updateFieldOfView(this);
    // The hero stands on the floor now: its small bars go under it in the
    // update below, not in the top corner for the first frame.
    if (gameUI) gameUI->updateCentralBarsPosition();
    started = true;
    _updatedAfterStart = false;
    update();
    // Held weakly, so a floor that goes within the tenth of a second stays silent.
    std::weak_ptr<DvLevel> music = floor;
    platform::Tweener::shared().delayedCall(0.1, [music] {
        if (auto f = music.lock()) f->startMusic();
    });
    if (loadingGame) {
        // Cleared before the save is read, so that the next play screen starts a new game whether
        // or not this one could be resumed.
        loadingGame = false;
        load();
        // The class and floor read from the save, not the new hero's.
        analytics::Analytics::play();
        if (auto loaded = hero()) analytics::AnalyticsPlayer::ClassSelected(loaded->playerClassID);
        if (report && !floor->analyticsLevel) {
            floor->analyticsLevel = std::move(report);
            floor->analyticsLevel->start();
        }
    }
}

// Puts the save over the game that finalInit() has just built. It needs the floor, the hero and
// the world in place, and returns without a change if one of them, or the load access, is missing.
void GameState::load() {
    auto io = data::SaveSystem::getLoadIO();
    auto floor = level();
    auto player = hero();
    auto world = std::dynamic_pointer_cast<DvWorld>(data::Registery::world);
    if (!io || !floor || !player || !world) return;
    // The save is read and checked once, whole, before anything changes.
    // The title menu offers only a save that passes the check; one that
    // fails by now leaves the game as built (a new hero on an empty floor).
    try {
        if (!io->hasSave()) throw DvSaveError("no save");
        // Throws before the first apply if the save is bad, so a failed check changes neither
        // floor nor hero.
        const DvSaveCheck::Save save = DvSaveCheck::read(*io);
        floor->apply(save.floor);
        player->apply(save.hero);
    } catch (const std::exception& e) {
        data::io::LocalStoreIO::log(std::string("The saved game is not resumed: ") + e.what());
        return;
    }
    // The index counts from 0 and the label from 1: index 2 is shown as floor 3.
    world->currentLevelIndex = floor->index;
    player->setFloorLabel(data::Resources::getString("UI_FLOOR") + " " + std::to_string(floor->index + 1));
    floor->updateFieldOfView(this);
    player->updatePlayerHealthBars();
    // The display was built for the new hero and the empty floor, so its parts are brought up to
    // date with the loaded ones.
    if (gameUI) {
        gameUI->doPlayerGainXP(0);
        gameUI->updatePlayerClass();
        gameUI->updateCharges();
        gameUI->initChests();
        gameUI->initPopups();
        gameUI->initHealthBars();
    }
    // One step of following is done with 0, then 15 is set for the frames that come after.
    mirel::MrlGraphics::follow(player, 0);
    mirel::MrlGraphics::doFollow();
    mirel::MrlGraphics::follow(player, 15);
    if (gameUI) gameUI->updateCentralBarsPosition();
}

void GameState::onNewLevelCallBack() {
    if (gameUI) gameUI->initHealthBars();
}

void GameState::render() {
    if (gameUI) {
        gameUI->updateCentralBarsPosition();
        if (mirel::MrlGame::tookATurn) {
            auto player = hero();
            auto floor = level();
            const Tile* tile = player && floor && player->getTilePos()
                                   ? floor->getGameTile(player->getTilePos()->x, player->getTilePos()->y)
                                   : nullptr;
            // On stairs the notification appears and the tooltip keeps its text for that turn; on
            // any other tile the tooltip is emptied.
            if (tile && tile->isStairs)
                GameUI::showTextNotification(data::Resources::getString("NOTIFY_DOWNSTAIRS"), 0xFFFFFF);
            else if (player && player->getPopup())
                if (auto tooltip = std::dynamic_pointer_cast<mirel::MrlText>(player->getPopup()))
                    tooltip->setText("");
        }
    }
    // The floor is hidden while a panel is down and not sliding, and with it
    // all that stands on it (creatures, loot, their bars, bursts, texts,
    // casts in flight, the boss): they are left out of the picture, since
    // their own flags tell sight and health. Without a display no panel is
    // down.
    const bool floorShown = !gameUI || !gameUI->hasCurrentPanel() || gameUI->currentPanelDropping();
    if (auto floor = level()) floor->visible = floorShown;
    showFloorFigures(floorShown);
    DvState::render();
}

void GameState::showFloorFigures(bool shown) {
    if (gameUI) gameUI->showFloorFigures(shown);
    if (!defaultGroup) return;
    if (shown) {
        // Without a filter the layers are drawn as usual again.
        defaultGroup->drawFilter = nullptr;
        return;
    }
    // Only the screen's own layers: the display, the cursor, the story.
    defaultGroup->drawFilter = [this](const mirel::MrlObject& member) {
        // Compared by address. A display, pointer or scroller that is not there is null and so
        // matches no member.
        return &member == gameUI.get() || &member == getCursor().get() || &member == scroller.get();
    };
}

// Brings running moves, pickups and projectiles to their end. destroy() calls it first, while the
// hero and the display still exist and before stopAll() ends the tweens.
void GameState::settleAnimations() {
    if (auto player = std::dynamic_pointer_cast<DvPlayer>(data::Registery::player)) player->finishMove();
    DvItem::finishPickups();
    if (auto display = GameUI::getInstance()) display->settleProjectiles();
}

void GameState::destroy() {
    settleAnimations();
    if (gameUI) {
        gameUI->kill();
        // Taken off the screen before it is destroyed, so the screen's group does not keep a dead
        // display.
        remove(gameUI);
        gameUI->destroy();
        gameUI.reset();
    }
    if (scroller) {
        remove(scroller);
        scroller->destroy();
        scroller.reset();
    }
    // The floor takes its contents off the screen in play: this one, also
    // when a switch has already made another screen current.
    mirel::MrlState* shown = mirel::MrlGraphics::_state;
    mirel::MrlGraphics::_state = this;
    if (auto world = std::dynamic_pointer_cast<DvWorld>(data::Registery::world)) world->destroy();
    data::Registery::world.reset();
    if (auto player = hero()) player->kill();
    data::Registery::player.reset();
    // Put back at once, so the screen that was current before this call is current again.
    mirel::MrlGraphics::_state = shown;
    DvState::destroy();
    // The keyboard is shared and outlives this screen, so its handler is cleared here.
    if (mirel::MrlGraphics::keys) mirel::MrlGraphics::keys->onJustPressed = nullptr;
    // The tweener is shared too: this reaches the calls still waiting from later() as well as the
    // running tweens.
    platform::Tweener::shared().stopAll();
}

} // namespace dv
