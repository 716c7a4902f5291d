#pragma once

#include "dv/states/DvState.h"
#include "dv/ui/DvTextScroller.h"
#include "mirel/MrlPoint.h"
#include "mirel/MrlSprite.h"

namespace dv {

// After the boss ending: the story of the victory rising over turning
// pictures, then a long fade back to the title menu.
class WinState : public DvState {
public:
    DvTextScrollerPtr scroller;
    mirel::MrlSpritePtr figure;
    mirel::MrlSpritePtr bg;
    mirel::MrlSpritePtr lights;
    mirel::MrlPoint Figurescale{2, 2};
    double fadeTime = 3;
    bool leaving = false;

    void create() override;
    void update() override;
    void destroy() override;
    void nextScreen();
};

} // namespace dv
