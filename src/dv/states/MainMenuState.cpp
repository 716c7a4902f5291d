/*
 * Runs the title menu and the in-game menu through one sequence: create, finishSplashing,
 * makeMenu, showAdditionalButtons. The title puts startSplashing in front, which waits 0.3 seconds
 * or for an input; the in-game menu goes through the rest at once. Menu items do nothing until
 * finishedAddingGuiElements is raised at the end of showAdditionalButtons. The screen is left
 * either by changeState, which fades and replaces the whole stack, or by resumeGame, which pops
 * back to the game. The reply of the update check lands in statics, which update looks at every
 * frame.
 */
#include "dv/states/MainMenuState.h"

#include "assets/fonts/FontAnonymousPro.h"
#include "assets/fonts/FontDungeon.h"
#include "assets/pictures/EmbeddedPicture.h"
#include "assets/pictures/LogoSprite.h"
#include "assets/pictures/SpriteMainmenuBg.h"
#include "assets/sheets/SpriteSoundToggle.h"
#include "assets/sound/FortressGate.h"
#include "assets/sound/MenuItemClick.h"
#include "assets/sound/MenuItemMouseOver.h"
#include "assets/sound/MenuTheme.h"
#include "assets/sound/SoundCatalogue.h"
#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/SaveSystem.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "dv/DvSaveCheck.h"
#include "dv/DvSaveNotice.h"
#include "dv/UpdateCheck.h"
#include "dv/states/CreateCharState.h"
#include "dv/states/CreditsState.h"
#include "dv/states/GameState.h"
#include "dv/states/ScreenSwitch.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlSpriteSheet.h"
#include "mirel/MusicManager.h"
#include "mirel/SoundEffectsManager.h"
#include "platform/Key.h"
#include "platform/Tweener.h"

namespace dv {

namespace {

constexpr int MENU_WIDTH = 240;
constexpr int MENU_HEIGHT = 200;
constexpr double LOGO_WIDTH = 345;
// The logo's places are those of its vertical centre (its top is half its
// height above): it starts half above the screen and ends clear of the menu.
constexpr double LOGO_HALF_HEIGHT = 55;
// The logo's y is its top: 80 - 55 = 25. With a height of 110 it ends at 135, 5 above the menu's
// 140. The title starts it at -55 - 55 = -110.
constexpr double LOGO_Y = 80 - LOGO_HALF_HEIGHT;
constexpr double MENU_Y = 140;
constexpr int TOGGLE_WIDTH = 150;
constexpr int ICON_SIZE = 48;

// Gives a maker and not a screen, so that the next screen is constructed only when the fade has
// completed.
template <class S> mirel::MrlStateClass screenOf() {
    return [] { return std::static_pointer_cast<mirel::MrlState>(std::make_shared<S>()); };
}

std::string text(const char* key) {
    return data::Resources::getString(key);
}

} // namespace

void MainMenuState::resetStatics() {
    hasCheckedForUpdate = false;
    updateVersion = "1.3";
    updateUrl.reset();
    UpdateCheck::resetStatics();
}

// A reply without a version leaves an empty string for UpdateCheck::isNewer to judge. One without
// a url clears any earlier address, so the link may be shown but a press on it opens nothing.
void MainMenuState::loadedUpdateInfo(const std::map<std::string, std::string>& variables) {
    auto version = variables.find("version");
    updateVersion = version != variables.end() ? version->second : std::string();
    auto url = variables.find("url");
    if (url != variables.end())
        updateUrl = url->second;
    else
        updateUrl.reset();
}

void MainMenuState::failedUpdateInfo() {}

void MainMenuState::create() {
    btnClicked = false;
    const int W = mirel::MrlGraphics::width;
    if (isTitle()) {
        if (!hasCheckedForUpdate) {
            // Raised before the request starts, so a title made later in the same run asks no
            // second time, even if this request fails.
            hasCheckedForUpdate = true;
            // The callback captures no screen and writes only statics, so the reply may come after
            // this title has gone; whichever menu is then running picks it up.
            UpdateCheck::start(data::Configuration::updateSiteAddress, [](auto variables) {
                if (variables)
                    loadedUpdateInfo(*variables);
                else
                    failedUpdateInfo();
            });
        }
        DvState::create();
        if (auto stage = mirel::MrlGraphics::getStage())
            stage->fullScreenSourceRect = platform::IntRect{0, 0, W, mirel::MrlGraphics::height};
        // Must be known before makeMenu runs, which reads it both for the items and for their
        // spacing. It is asked once per title and not again while the menu is up.
        offersResume = DvSaveCheck::hasLoadableSave();
        background = fixedToScreen(std::make_shared<mirel::MrlSprite>(0, 0));
        background->loadGraphic(SpriteMainmenuBg::imageClass());
        background->scaleFullscreen();
        background->zIndex = -1;
        add(background);
        titleText = fixedToScreen(std::make_shared<LogoSprite>((W - LOGO_WIDTH) / 2, -55 - LOGO_HALF_HEIGHT));
        add(titleText);
        startSplashing();
    } else {
        DvState::create();
        titleText = fixedToScreen(std::make_shared<LogoSprite>((W - LOGO_WIDTH) / 2, LOGO_Y));
        add(titleText);
        // finishSplashing returns at once unless this is set, so it is raised here although the
        // in-game menu has no opening.
        stillSplashing = true;
        finishSplashing();
        // Called without waiting for the slide, so the items and Escape work while the menu is
        // still moving. The call at the end of the slide then finds buttonsAreUp set and adds
        // nothing.
        showAdditionalButtons();
    }
}

// The names here must match what create and startSplashing use; an asset changed there but not
// here is no longer prepared in advance.
void MainMenuState::prepare() {
    SoundCatalogue::renderAhead({FortressGate::soundClass().name()});
    EmbeddedPicture::decodeAhead({art_SpriteMainmenuBg, art_SpriteLogo});
}

void MainMenuState::prepareMenu() {
    SoundCatalogue::renderAhead({MenuItemMouseOver::soundClass().name(), MenuItemClick::soundClass().name()});
}

void MainMenuState::startSplashing() {
    stillSplashing = true;
    mirel::SoundEffectsManager::play(FortressGate::soundClass());
    if (mirel::MrlGraphics::fade) mirel::MrlGraphics::fade->start(false, 0xFF000000, 1);
    auto& tweens = platform::Tweener::shared();
    // The tween's accessors hold the logo weakly, so they do not keep it alive after the screen
    // has let it go; a read then gives 0 and a write is dropped.
    std::weak_ptr<mirel::MrlSprite> logo = titleText;
    tweens.tween(platform::TweenTarget(titleText), 1,
                 {platform::TweenProperty(
                     "y", [logo] { return logo.lock() ? logo.lock()->y : 0.0; },
                     [logo](double v) {
                         if (auto l = logo.lock()) l->y = v;
                     },
                     LOGO_Y)},
                 {platform::Easing::CUBIC_OUT});
    std::weak_ptr<MainMenuState> weak = std::static_pointer_cast<MainMenuState>(shared_from_this());
    // The menu comes up at 0.3 seconds while the logo, which takes 1 second, is still falling. If
    // an input has ended the opening earlier, this call finds stillSplashing false and does
    // nothing.
    tweens.delayedCall(0.3, [weak] {
        if (auto me = weak.lock(); me && !me->destroyed) me->finishSplashing();
    });
}

void MainMenuState::nextScreen() {
    if (stillSplashing) finishSplashing();
}

// Reached from the timer, a press, a key release or create. The flag is cleared first, so only one
// call per opening starts the theme and builds a menu.
void MainMenuState::finishSplashing() {
    if (!stillSplashing) return;
    stillSplashing = false;
    mirel::MusicManager::play(MenuTheme::soundClass());
    makeMenu();
    std::weak_ptr<MainMenuState> weak = std::static_pointer_cast<MainMenuState>(shared_from_this());
    std::weak_ptr<mirel::MrlMenu> list = menu;
    // Moves the menu's target, not its y, from the height makeMenu left in targetY up to 140.
    // makeMenu must therefore have run before, both for that start value and for the menu the
    // tween is tied to.
    platform::Tweener::shared().tweenValue(
        platform::TweenTarget(menu), "slide", 1, menu->targetY, MENU_Y,
        [list](double v) {
            if (auto m = list.lock()) m->targetY = v;
        },
        [weak] {
            if (auto me = weak.lock(); me && !me->destroyed) me->showAdditionalButtons();
        },
        platform::Easing::CUBIC_OUT);
}

void MainMenuState::makeMenu() {
    const int W = mirel::MrlGraphics::width;
    // Centres the menu: a screen 640 wide would give (640 - 240) / 2 = 200.
    const double left = (W - MENU_WIDTH) / 2.0;
    menu = std::make_shared<mirel::MrlMenu>(left, W, MENU_WIDTH, MENU_HEIGHT);
    menu->targetX = left;
    menu->targetY = W;
    const bool title = isTitle();
    // Keeps each label beside its action, so an item that is left out moves the later ones up
    // without upsetting the pairing.
    struct Item {
        const char* key;
        void (MainMenuState::*action)();
    };
    std::vector<Item> items;
    if (title) {
        if (offersResume) items.push_back({"MENU_RESUME_GAME", &MainMenuState::loadGame});
        items.push_back({"MENU_NEW_GAME", &MainMenuState::gotoCharState});
        items.push_back({"MENU_CREDITS", &MainMenuState::gotoCreditState});
    } else {
        items.push_back({"MENU_RESUME_GAME", &MainMenuState::resumeGame});
        items.push_back({"MENU_NEW_GAME", &MainMenuState::gotoCharState});
        auto hero = std::dynamic_pointer_cast<DvPlayer>(data::Registery::player);
        // With no hero or a dying one there is nothing to save, so the last item only quits. The
        // label is fixed here, while saveAndQuit decides again when it is chosen.
        if (hero && !hero->isDying)
            items.push_back({"MENU_SAVEQUIT", &MainMenuState::saveAndQuit});
        else
            items.push_back({"MENU_QUIT", &MainMenuState::quit});
    }
    // A title with a resume item has three items at -6, 40 and 86. Otherwise they stand 50 apart
    // from 0, so the three in-game items are at 0, 50 and 100.
    const double first = title && offersResume ? -6 : 0;
    const double step = title && offersResume ? 46 : 50;
    const std::string font = FontDungeon::instance()->fontName();
    const uint32_t colour = title ? 0x000000 : 0xFFFFFF;
    const uint32_t hover = title ? 0x670000 : 0xFFFF00;
    std::weak_ptr<MainMenuState> weak = std::static_pointer_cast<MainMenuState>(shared_from_this());
    for (size_t i = 0; i < items.size(); ++i) {
        auto item = std::make_shared<mirel::MrlMenuItem>(0, first + step * static_cast<double>(i), MENU_WIDTH,
                                                         text(items[i].key), true, font);
        item->setNormalFormat(font, 35, colour, "center");
        item->setHoverFormat(font, 35, hover, "center");
        // The action is copied because the list of items is local to this method. The screen is
        // held weakly, since it owns the menu and through it this callback.
        item->setCallback([weak, action = items[i].action] {
            if (auto me = weak.lock(); me && !me->destroyed) ((*me).*action)();
        });
        menu->addItem(item);
    }
    menu->setScrollSound(MenuItemMouseOver::soundClass());
    menu->setSelectSound(MenuItemClick::soundClass());
    add(menu);
}

// Empty before makeMenu has run and again after destroy, as there is then no menu to read.
std::vector<std::string> MainMenuState::itemTexts() const {
    std::vector<std::string> texts;
    if (menu)
        for (const auto& item : menu->items)
            texts.push_back(item->getText());
    return texts;
}

// Adds the button, its icon and its caption, and returns only the icon; the button goes out
// through the reference. Callers need both in their fields before setMusic or setSFX can show the
// state on them.
mirel::MrlSpritePtr MainMenuState::toggle(int top, int height, const char* label,
                                          void (MainMenuState::*action)(), mirel::MrlButtonPtr& button) {
    const int W = mirel::MrlGraphics::width;
    std::weak_ptr<MainMenuState> weak = std::static_pointer_cast<MainMenuState>(shared_from_this());
    button = std::make_shared<mirel::MrlButton>(
        W - TOGGLE_WIDTH, top, TOGGLE_WIDTH, height,
        [weak, action] {
            if (auto me = weak.lock(); me && !me->destroyed) ((*me).*action)();
        },
        0, 0);
    add(button);
    auto icon =
        fixedToScreen(mirel::MrlSpriteSheet::getSprite(SpriteSoundToggle::imageClass(), 1, ICON_SIZE, 0.5));
    icon->x = W - ICON_SIZE / 2.0;
    icon->y = top;
    add(icon);
    // The caption is right-aligned in 123 pixels from W - 150, so it ends at W - 27. The icon's x
    // is W - 24, which leaves 3 pixels between them.
    auto caption = fixedToScreen(
        std::make_shared<mirel::MrlText>(W - TOGGLE_WIDTH, top + 2, 123, text(label), true,
                                         FontAnonymousPro::instance()->fontName(), 14, 0xFFFFFF, "right"));
    add(caption);
    return icon;
}

// Called at the end of the slide, by a press that cuts the opening short, and directly by the
// in-game menu; buttonsAreUp lets only the first call add anything.
void MainMenuState::showAdditionalButtons() {
    if (buttonsAreUp) return;
    buttonsAreUp = true;
    finishedAddingGuiElements = false;
    tglMusicIcon = toggle(0, 20, "MENU_MUSIC", &MainMenuState::toggleMusic, btnToggleMusic);
    // Writes the kept setting back through the setter, so that the new button and icon show it and
    // the music is resumed or paused to match. toggle has to come first, or there would be nothing
    // to show it on.
    setMusic(musicOn);
    tglSFXIcon = toggle(20, 24, "MENU_SOUND", &MainMenuState::toggleSFX, btnToggleSFX);
    setSFX(sfxOn);
    const int W = mirel::MrlGraphics::width, H = mirel::MrlGraphics::height;
    versionText = fixedToScreen(std::make_shared<mirel::MrlText>(
        W - TOGGLE_WIDTH, H - 26, TOGGLE_WIDTH, text("MENU_VERSION") + " " + data::Configuration::version,
        true, FontAnonymousPro::instance()->fontName(), 18, 0xFFFFFF, "right"));
    add(versionText);
    showUpdateLink();
    finishedAddingGuiElements = true;
}

void MainMenuState::update() {
    DvState::update();
    // The base update may leave the screen destroyed, and the link must not be added to it then.
    if (destroyed) return;
    setDiagonalCursor();
    showUpdateLink();
}

// Tried on every frame because the reply can come at any time; showingUpdate keeps it to one link
// per screen.
void MainMenuState::showUpdateLink() {
    if (showingUpdate || !UpdateCheck::isNewer(updateVersion)) return;
    gamePageLink = fixedToScreen(std::make_shared<mirel::MrlText>(
        0, 0, 260, text("MENU_UPGRADE1") + updateVersion + text("MENU_UPGRADE2"), true,
        FontAnonymousPro::instance()->fontName(), 18, 0x77D2FF));
    gamePageLink->setUnderlined();
    add(gamePageLink);
    showingUpdate = true;
}

void MainMenuState::destroy() {
    menu.reset();
    titleText.reset();
    background.reset();
    btnToggleMusic.reset();
    btnToggleSFX.reset();
    tglMusicIcon.reset();
    tglSFXIcon.reset();
    versionText.reset();
    gamePageLink.reset();
    DvState::destroy();
}

void MainMenuState::onMouseDown(platform::Event& event) {
    DvState::onMouseDown(event);
    nextScreen();
    // A press during the opening, or while the menu slides, is used up by bringing the buttons up,
    // so the link is tested only from a later press on.
    if (!buttonsAreUp) {
        showAdditionalButtons();
        return;
    }
    // The right and bottom edges are outside: a link at x 0 with width 260 is hit at 259 but not
    // at 260. The position is compared in stage coordinates, which fits a text fixed to the
    // screen.
    if (gamePageLink && updateUrl && event.stageX >= gamePageLink->x &&
        event.stageX < gamePageLink->x + gamePageLink->width && event.stageY >= gamePageLink->y &&
        event.stageY < gamePageLink->y + gamePageLink->height)
        UpdateCheck::openLink(*updateUrl);
}

void MainMenuState::onKeyUp(platform::Event& event) {
    nextScreen();
    // Escape leaves only the in-game menu; on the title a key release does no more than end the
    // opening.
    if (!isTitle() && event.keyCode == platform::key::ESCAPE.code) resumeGame();
}

// May be called before the buttons exist: the setting and the music change then too, and only the
// display is skipped. Frame 1 of the icon means on, frame 0 off.
void MainMenuState::setMusic(bool on) {
    if (btnToggleMusic) btnToggleMusic->setOn(on);
    musicOn = on;
    if (on)
        mirel::MusicManager::resume();
    else
        mirel::MusicManager::pause();
    if (tglMusicIcon) tglMusicIcon->setFrame(on ? 1 : 0);
}

void MainMenuState::setSFX(bool on) {
    if (btnToggleSFX) btnToggleSFX->setOn(on);
    sfxOn = on;
    mirel::SoundEffectsManager::enabled = on;
    if (tglSFXIcon) tglSFXIcon->setFrame(on ? 1 : 0);
}

void MainMenuState::toggleMusic() {
    // The new value is the opposite of what the button shows, not of musicOn. With no button the
    // state counts as off, so the music is turned on.
    setMusic(!(btnToggleMusic && btnToggleMusic->getOn()));
}

void MainMenuState::toggleSFX() {
    setSFX(!(btnToggleSFX && btnToggleSFX->getOn()));
}

void MainMenuState::loadGame() {
    // btnClicked is tested here as well as in changeState because loadingGame is static: raised
    // after a new game had been chosen, it would stay set although another screen follows.
    if (!finishedAddingGuiElements || btnClicked) return;
    GameState::loadingGame = true;
    SoundCatalogue::prepareGame();
    changeState(screenOf<GameState>());
}

void MainMenuState::resumeGame() {
    if (!finishedAddingGuiElements || isTitle()) return;
    const mirel::MrlGame* root = mirel::MrlGraphics::_game;
    // Only the top screen may pop. A second call, say a click after Escape, would otherwise take
    // the game's own screen off the stack.
    if (!root || root->stateStack.empty() || root->stateStack.back().get() != this) return;
    // finishSplashing started the menu theme over the floor's music, so the floor's own track is
    // started again before the pop. With no level the music is left as it is.
    if (auto floor = data::Registery::getLevel<DvLevel>()) DvLevel::playMusicByIndex(floor->getIndex());
    mirel::MrlGraphics::popState();
}

void MainMenuState::gotoCharState() {
    if (!finishedAddingGuiElements) return;
    SoundCatalogue::prepareGame();
    changeState(screenOf<CreateCharState>());
}

void MainMenuState::gotoCreditState() {
    if (!finishedAddingGuiElements) return;
    changeState(screenOf<CreditsState>());
}

void MainMenuState::saveAndQuit() {
    if (!finishedAddingGuiElements) return;
    // Decided now, not when the menu was built: a hero killed meanwhile (a
    // projectile landing) or an ending begun is never saved.
    const auto play = GameState::current();
    // The order matters: save runs only if canSave allows it, and only a failed save with no
    // switch under way keeps the player here. If canSave is true, save gives false and btnClicked
    // is false, the game resumes with a notice; in all other cases quit follows.
    if (play && play->canSave() && !data::SaveSystem::save() && !btnClicked) {
        // Leaving now would lose what the store refused to keep: back to the
        // game, where the player can play on or try again.
        resumeGame();
        DvSaveNotice::tell(DvSaveNotice::Moment::onQuit);
        return;
    }
    quit();
}

void MainMenuState::quit() {
    if (!finishedAddingGuiElements) return;
    // The new menu replaces the whole stack, so it becomes the bottom screen and isTitle holds for
    // it.
    changeState(screenOf<MainMenuState>());
}

void MainMenuState::changeState(mirel::MrlStateClass next) {
    // The first choice wins: later ones during the half-second fade are dropped, since btnClicked
    // is not lowered again until create.
    if (btnClicked || !next) return;
    TargetState = std::move(next);
    btnClicked = true;
    // The fade keeps its own copy of the maker, so its callback reads nothing from this screen.
    mirel::MrlStateClass target = TargetState;
    fadeThenSwitch(*this, 0.5, [target] { return target; });
}

} // namespace dv
