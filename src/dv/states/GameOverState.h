#pragma once

#include "dv/states/DvState.h"
#include "dv/ui/DvTextScroller.h"
#include "mirel/MrlMenu.h"

#include <string>

namespace dv {

// After the hero's final death: the death picture under its title, and a
// menu of a new game or the title menu. Every choice (or Escape) restarts
// the fade out, and the last one decides where it leads.
class GameOverState : public DvState {
public:
    static inline double fadeTime = 0.5;

    DvTextScrollerPtr scroller;
    mirel::MrlMenuPtr menu;
    // "menu" or "game": where the running fade leads.
    std::string target;

    void create() override;
    void update() override;
    void destroy() override;
    // A press outside the menu does nothing.
    void onMouseDown(platform::Event&) override {}

    void nextScreen(const std::string& where);
    static mirel::MrlStatePtr menuFadeCallback();
    static mirel::MrlStatePtr gameFadeCallback();
};

} // namespace dv
