#pragma once

#include "dv/states/DvState.h"

namespace dv {

// The credits picture; after a second, the first press or key release
// leads back to the title menu.
class CreditsState : public DvState {
public:
    // 0 waiting, 1 leaving asked, 2 leaving.
    int state = 0;
    double minimumTime = 1;
    double entryStamp = 0;
    double fadeTime = 0.5;

    void create() override;
    void update() override;
    void onMouseDown(platform::Event& event) override;
    void onKeyUp(platform::Event& event) override;
    void nextScreen();
    static mirel::MrlStatePtr nextScreenFadeCallback();

private:
    void ask();
};

} // namespace dv
