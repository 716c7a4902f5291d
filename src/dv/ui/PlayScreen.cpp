/*
 * Finds the play screen by walking the root's state stack from the top down, and lets the HUD's
 * controls act only while that screen is also the root's current state and no ending runs.
 */
#include "dv/ui/PlayScreen.h"

#include "mirel/MrlGame.h"
#include "mirel/MrlGraphics.h"

namespace dv {

std::shared_ptr<PlayScreen> PlayScreen::current() {
    const mirel::MrlGame* root = mirel::MrlGraphics::_game;
    if (!root) return nullptr;
    for (auto it = root->stateStack.rbegin(); it != root->stateStack.rend(); ++it)
        if (auto play = std::dynamic_pointer_cast<PlayScreen>(*it); play && !(*it)->destroyed) return play;
    return nullptr;
}

bool PlayScreen::onTop(const PlayScreen& play) {
    const mirel::MrlGame* root = mirel::MrlGraphics::_game;
    // A state of another kind casts to null, which never equals the address of play.
    return root && root->state && dynamic_cast<const PlayScreen*>(root->state.get()) == &play;
}

bool PlayScreen::hudTakesInput() {
    const auto play = current();
    return play && onTop(*play) && !play->endingRuns();
}

} // namespace dv
