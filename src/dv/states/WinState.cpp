/*
 * Plays the victory screen: text scrolls up while two pictures turn behind a figure that shrinks
 * as it turns the other way. create starts the scroll, and the scroller's completion leads to
 * nextScreen, which fades out and puts the title menu in place of the stack. update keeps the
 * pictures moving during the fade too.
 */
#include "dv/states/WinState.h"

#include "assets/fonts/FontDungeon.h"
#include "assets/pictures/VortexFigure.h"
#include "assets/pictures/VortexLightsScreen.h"
#include "assets/pictures/VortexScreen.h"
#include "data/Resources.h"
#include "dv/states/MainMenuState.h"
#include "dv/states/ScreenSwitch.h"

namespace dv {

namespace {

mirel::MrlSpritePtr picture(const mirel::MrlImageClass& image, double x, double y, int layer) {
    auto sprite = fixedToScreen(std::make_shared<mirel::MrlSprite>(x, y));
    sprite->loadGraphic(image);
    sprite->zIndex = layer;
    return sprite;
}

} // namespace

void WinState::create() {
    DvState::create();
    fadeTime = 3;
    scroller = std::make_shared<DvTextScroller>();
    scroller->addColumn(60, 520, data::Resources::getString("RavovidaDefeated", true), true,
                        FontDungeon::instance()->fontName(), 32, 0xFFFFFF, 0x010101);
    scroller->setMinimumTime(2);
    // Held weakly because the screen owns the scroller, which keeps this callback.
    std::weak_ptr<WinState> weak = std::static_pointer_cast<WinState>(shared_from_this());
    scroller->onComplete([weak] {
        if (auto me = weak.lock(); me && !me->destroyed) me->nextScreen();
    });

    // The figure's layer 10 sets it above the two pictures at 0, and the scroller's 11 keeps the
    // text above them all.
    figure = picture(VortexFigure::imageClass(), 85, 40, 10);
    figure->scale = Figurescale;
    bg = picture(VortexScreen::imageClass(), 50, 50, 0);
    lights = picture(VortexLightsScreen::imageClass(), 0, 0, 0);
    add(figure);
    add(bg);
    add(lights);
    scroller->zIndex = 11;
    add(scroller);
    scroller->startScroll(12);
}

void WinState::update() {
    DvState::update();
    if (destroyed) return;
    setDiagonalCursor();
    // Per frame, not per second.
    if (bg) bg->angle += 1;
    if (lights) lights->angle += 0.7;
    if (figure) {
        figure->angle -= 0.4;
        // The figure loses 0.7 percent of its size each frame: from 2 it is down to about 0.99
        // after 100 frames, and it never reaches 0.
        Figurescale = mirel::MrlPoint(Figurescale.x * 0.993, Figurescale.y * 0.993);
        figure->scale = Figurescale;
    }
}

void WinState::nextScreen() {
    // A second call during the fade would start the fade again from the beginning.
    if (leaving) return;
    leaving = true;
    // The outer function answers with a maker, so the menu is constructed only once the fade is
    // complete.
    fadeThenSwitch(*this, fadeTime, [] { return [] { return std::make_shared<MainMenuState>(); }; });
}

void WinState::destroy() {
    DvState::destroy();
    if (scroller) {
        scroller->destroy();
        scroller.reset();
    }
    figure.reset();
    bg.reset();
    lights.reset();
}

} // namespace dv
