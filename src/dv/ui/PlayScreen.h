#pragma once

#include <memory>

namespace dv {

// What the HUD asks of the play screen under it. The play screen implements
// it and the HUD finds it on the root's stack, so the HUD includes none of
// the screens' headers.
class PlayScreen {
public:
    virtual ~PlayScreen() = default;

    // The top-most play screen on the root's stack (covered or not) that is
    // not destroyed; none without.
    static std::shared_ptr<PlayScreen> current();
    // Whether the play screen is the root's current (top) screen.
    static bool onTop(const PlayScreen& play);
    // Whether the display's controls act (menu, help, panels, portrait,
    // belts): the play screen is the top screen and no ending has begun.
    static bool hudTakesInput();

    virtual bool hasStarted() const = 0;
    virtual bool endingRuns() const = 0;
    virtual bool justPressedTargetingKey() const = 0;
    virtual void passTurn(bool door = false) = 0;
    // The help overlay: whether it is on the stack, and pushing it.
    virtual bool helpShown() const = 0;
    virtual void showHelp() = 0;
};

} // namespace dv
