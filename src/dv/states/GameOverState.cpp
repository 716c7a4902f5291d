/*
 * Shows the death picture with a two-item menu that slides in over it. Both items and Escape go
 * through nextScreen(), which records the wish in target and starts the fade, and the next screen
 * is picked from target when the fade asks for it.
 */
#include "dv/states/GameOverState.h"

#include "assets/fonts/FontDungeon.h"
#include "assets/pictures/DeathScreen.h"
#include "assets/sound/MenuItemClick.h"
#include "assets/sound/MenuItemMouseOver.h"
#include "data/Resources.h"
#include "dv/states/CreateCharState.h"
#include "dv/states/MainMenuState.h"
#include "dv/states/ScreenSwitch.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"
#include "platform/Tweener.h"

namespace dv {

namespace {

constexpr uint32_t GREY = 0x657873;
constexpr uint32_t RED = 0x670000;

} // namespace

mirel::MrlStatePtr GameOverState::menuFadeCallback() {
    return std::make_shared<MainMenuState>();
}

// A new game begins with the choice of a class, not directly with play.
mirel::MrlStatePtr GameOverState::gameFadeCallback() {
    return std::make_shared<CreateCharState>();
}

void GameOverState::create() {
    DvState::create();
    fadeTime = 0.5;
    const int W = mirel::MrlGraphics::width;
    scroller = std::make_shared<DvTextScroller>(&DeathScreen::imageClass(),
                                                data::Resources::getString("MENU_GAME_OVER"), GREY, 0x010101);
    scroller->zIndex = 0;
    add(scroller);
    scroller->startScroll();

    // Centres the 240 wide menu: on a 640 wide screen it starts at 200.
    const double left = (W - 240) / 2.0;
    menu = std::make_shared<mirel::MrlMenu>(left, W, 240, 200);
    menu->targetX = left;
    menu->targetY = W;
    // Above the scroller, which is on layer 0.
    menu->zIndex = 1;
    const std::string font = FontDungeon::instance()->fontName();
    std::weak_ptr<GameOverState> weak = std::static_pointer_cast<GameOverState>(shared_from_this());
    const std::pair<const char*, const char*> items[] = {{"MENU_NEW_GAME", "game"},
                                                         {"MENU_MAIN_MENU", "menu"}};
    for (int i = 0; i < 2; ++i) {
        // The rows are 40 apart, so the two items start at 0 and 40 within the menu.
        auto item = std::make_shared<mirel::MrlMenuItem>(
            0, 40 * i, 240, data::Resources::getString(items[i].first), true, font);
        item->setNormalFormat(font, 35, GREY, "center");
        item->setHoverFormat(font, 35, RED, "center");
        // The menu belongs to the screen, so its items hold the screen weakly.
        item->setCallback([weak, where = std::string(items[i].second)] {
            if (auto me = weak.lock(); me && !me->destroyed) me->nextScreen(where);
        });
        menu->addItem(item);
    }
    menu->setScrollSound(MenuItemMouseOver::soundClass());
    menu->setSelectSound(MenuItemClick::soundClass());
    add(menu);
    std::weak_ptr<mirel::MrlMenu> list = menu;
    // Runs targetY, not the menu's y, from the screen's width to 225. The step does nothing if the
    // menu is gone by then.
    platform::Tweener::shared().tweenValue(
        platform::TweenTarget(menu), "slide", 1, menu->targetY, 225,
        [list](double v) {
            if (auto m = list.lock()) m->targetY = v;
        },
        {}, platform::Easing::CUBIC_OUT);
    if (mirel::MrlGraphics::fade) mirel::MrlGraphics::fade->start(false, 0xFF000000, fadeTime);
}

void GameOverState::update() {
    DvState::update();
    if (destroyed) return;
    setDiagonalCursor();
    if (mirel::MrlGraphics::keys && mirel::MrlGraphics::keys->justReleased("ESCAPE")) nextScreen("menu");
}

void GameOverState::nextScreen(const std::string& where) {
    // Written before the fade, and read inside the callback rather than copied into it. Choosing a
    // new game and then pressing Escape during the half second therefore leads to the title menu.
    target = where;
    std::weak_ptr<GameOverState> weak = std::static_pointer_cast<GameOverState>(shared_from_this());
    fadeThenSwitch(*this, fadeTime, [weak]() -> mirel::MrlStateClass {
        auto me = weak.lock();
        // No next screen is named if this one has gone in the meantime.
        if (!me) return nullptr;
        // Any value other than "game" leads to the title menu.
        return me->target == "game" ? &gameFadeCallback : &menuFadeCallback;
    });
}

void GameOverState::destroy() {
    menu.reset();
    DvState::destroy();
    if (scroller) {
        scroller->destroy();
        // Dropping the pointer keeps a second destroy() from destroying the scroller twice.
        scroller.reset();
    }
}

} // namespace dv
