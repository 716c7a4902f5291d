/*
 * Shows the credits picture centred and waits for the player to leave. A press or key release goes
 * to ask(), which accepts it once minimumTime has passed since create(), and the next update()
 * then starts the fade back to the title menu.
 */
#include "dv/states/CreditsState.h"

#include "assets/pictures/SpriteCredits.h"
#include "dv/states/MainMenuState.h"
#include "dv/states/ScreenSwitch.h"
#include "mirel/MrlGraphics.h"
#include "platform/Clock.h"

namespace dv {

namespace {

double seconds() {
    return platform::Clock::getTimer() / 1000.0;
}

} // namespace

void CreditsState::create() {
    fadeTime = 0.5;
    if (mirel::MrlGraphics::fade) mirel::MrlGraphics::fade->start(false, 0xFF000000, fadeTime);
    DvState::create();
    auto picture = fixedToScreen(std::make_shared<mirel::MrlSprite>(0, 0));
    picture->loadGraphic(SpriteCredits::imageClass());
    picture->x = (mirel::MrlGraphics::width - picture->width) / 2;
    picture->y = (mirel::MrlGraphics::height - picture->height) / 2;
    // On screens lower than 400 pixels the picture sits 11 pixels above the centre.
    if (mirel::MrlGraphics::height < 400) picture->y -= 11;
    add(picture);
    state = 0;
    minimumTime = 1;
    entryStamp = seconds();
}

void CreditsState::ask() {
    // Input at exactly one second is still too early, and input after the first accepted one
    // changes nothing.
    if (state == 0 && seconds() - entryStamp > minimumTime) state = 1;
}

void CreditsState::onMouseDown(platform::Event& event) {
    DvState::onMouseDown(event);
    ask();
}

void CreditsState::onKeyUp(platform::Event&) {
    ask();
}

void CreditsState::update() {
    DvState::update();
    if (destroyed) return;
    setDiagonalCursor();
    if (state == 1) {
        // Moved on before the call, so later frames do not start the fade again.
        state = 2;
        nextScreen();
    }
}

mirel::MrlStatePtr CreditsState::nextScreenFadeCallback() {
    return std::make_shared<MainMenuState>();
}

void CreditsState::nextScreen() {
    fadeThenSwitch(*this, fadeTime, [] { return mirel::MrlStateClass(&nextScreenFadeCallback); });
}

} // namespace dv
