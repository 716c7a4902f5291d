/*
 * Fills the screen with one picture that acts as a button and takes itself off the stack at the
 * first input. getInstance makes the shared screen on demand, and create chooses the picture from
 * GameUI::showInvHelp as it stands at that moment. The button, the mouse handler and the key
 * handler all meet in nextScreen, which does the pop.
 */
#include "dv/states/HelpState.h"

#include "assets/pictures/SpriteHelpOverlay.h"
#include "assets/pictures/SpriteInvHelpOverlay.h"
#include "dv/ui/GameUI.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlGraphics.h"

#include <algorithm>

namespace dv {

std::shared_ptr<HelpState> HelpState::getInstance() {
    if (!_instance) _instance = std::make_shared<HelpState>();
    return _instance;
}

bool HelpState::onStack() {
    const mirel::MrlGame* root = mirel::MrlGraphics::_game;
    if (!root || !_instance) return false;
    const auto& stack = root->stateStack;
    return std::find(stack.begin(), stack.end(), _instance) != stack.end();
}

void HelpState::create() {
    DvState::create();
    // The screen owns the button and the button owns this callback, so a strong pointer here would
    // keep both alive in a ring.
    std::weak_ptr<HelpState> weak = std::static_pointer_cast<HelpState>(shared_from_this());
    button = std::make_shared<mirel::MrlButton>(
        0, 0, mirel::MrlGraphics::width, mirel::MrlGraphics::height,
        [weak] {
            if (auto me = weak.lock()) me->nextScreen();
        },
        0, 0);
    button->configEvent(-1, false, true);
    auto picture = std::make_shared<mirel::MrlSprite>(0, 0);
    picture->loadGraphic(GameUI::showInvHelp ? SpriteInvHelpOverlay::imageClass()
                                             : SpriteHelpOverlay::imageClass());
    picture->scrollFactor = std::make_shared<mirel::MrlPoint>(0, 0);
    button->loadGraphic(picture);
    add(button);
}

void HelpState::update() {
    DvState::update();
    setDiagonalCursor();
}

void HelpState::destroy() {
    button.reset();
    DvState::destroy();
    // Another screen held by the static is left alone. This may drop the last reference to the
    // object, so no member may be touched after it.
    if (_instance.get() == this) _instance.reset();
}

void HelpState::onMouseDown(platform::Event& event) {
    DvState::onMouseDown(event);
    nextScreen();
}

void HelpState::onKeyUp(platform::Event&) {
    nextScreen();
}

void HelpState::nextScreen() {
    const mirel::MrlGame* root = mirel::MrlGraphics::_game;
    // One press can arrive twice, through the button and through onMouseDown. Once the first has
    // popped the overlay, the second must not pop the screen beneath.
    if (destroyed || !root || root->stateStack.empty() || root->stateStack.back().get() != this) return;
    mirel::MrlGraphics::popState();
}

} // namespace dv
