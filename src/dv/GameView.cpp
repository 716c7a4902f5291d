/*
 * Holds the one installed view and gives an aimed cast its silent answer.
 */
#include "dv/GameView.h"

#include "dv/DvItem.h"

namespace dv {

GameView& GameView::current() {
    static GameView silent;
    return s_installed ? *s_installed : silent;
}

void GameView::install(std::shared_ptr<GameView> view) {
    // The replaced view is destroyed here unless it is shared elsewhere, which ends references
    // taken from current().
    s_installed = std::move(view);
}

void GameView::shootXBall(const std::shared_ptr<DvActor>& caster, const std::shared_ptr<DvActor>& target,
                          const platform::BitmapPtr&, const std::shared_ptr<DvItem>& item) {
    item->completeUseOn(caster, target);
}

} // namespace dv
