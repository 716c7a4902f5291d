#pragma once

#include "mirel/MrlPoint.h"
#include "mirel/MrlState.h"

#include <optional>

namespace dv {

// The base of every game screen: the one pointer sprite all screens share,
// and the display keys that work on every screen ("F2" full screen, "F3"
// the runtime's context menu).
class DvState : public mirel::MrlState {
public:
    // Makes the shared pointer sprite the first time, shapes it, then the
    // engine screen's set-up, which hides the system pointer and adds the
    // sprite on layer 100.
    void create() override;
    // The engine screen's update, the pointer placed, then the display keys.
    void update() override;

    // Frame, angle and origin of the pointer sprite for a step direction
    // (-1, 0 or 1 per axis); none or (0, 0) is the diagonal arrow.
    static void setDiagonalCursor(const std::optional<mirel::MrlPoint>& direction = std::nullopt);
    // The pointer sprite at the pointer, hidden: no pointer is ever drawn.
    static void positionCursor();

    // The display-state names of the stage.
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* FULL_SCREEN_INTERACTIVE = "fullScreenInteractive";

private:
    static void displayKeys();
};

} // namespace dv
