#pragma once

#include "dv/states/DvState.h"
#include "mirel/MrlButton.h"

#include <memory>

namespace dv {

// The help overlay pushed over the play screen: one picture, closed by the
// next pointer press or key release. The screen of the run is kept until it
// is destroyed; the next opening then makes a new one, so neither the stack
// nor the instance ever holds a destroyed overlay.
class HelpState : public DvState {
public:
    static std::shared_ptr<HelpState> getInstance();
    // Whether the overlay is on the root's stack.
    static bool onStack();

    void create() override;
    void update() override;
    void destroy() override;
    void onMouseDown(platform::Event& event) override;
    void onKeyUp(platform::Event& event) override;
    // Pops the overlay when it is the top screen; nothing otherwise.
    void nextScreen();

    mirel::MrlButtonPtr button;

    // Back to the start-up values of the statics (test fixtures).
    static void resetStatics() { _instance.reset(); }

private:
    static inline std::shared_ptr<HelpState> _instance;
};

} // namespace dv
