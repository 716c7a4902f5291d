/*
 * Gives the screens a common pointer sprite and the display keys. create() makes and shapes the
 * sprite before the engine's own set-up uses it, and update() moves it to the mouse after the
 * engine's update. Frame, angle and origin are changed together in setDiagonalCursor(), and
 * positionCursor() relies on the origin it leaves.
 */
#include "dv/states/DvState.h"

#include "assets/pictures/CursorSprite.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlMouse.h"
#include "platform/Display.h"
#include "platform/Key.h"

namespace dv {

namespace {

// The frame numbers of the cursor sheet.
constexpr int UP_FRAME = 0;
constexpr int DIAGONAL_FRAME = 1;

} // namespace

void DvState::create() {
    if (!getCursor()) {
        auto cursor = std::make_shared<CursorSprite>();
        // A scroll factor of 0 keeps the sprite fixed to the screen while the view moves over the
        // map.
        cursor->scrollFactor = std::make_shared<mirel::MrlPoint>(0, 0);
        setCursor(cursor);
    }
    setDiagonalCursor();
    MrlState::create();
}

void DvState::update() {
    MrlState::update();
    // A screen ended by its own update has nothing left to show.
    if (destroyed) return;
    positionCursor();
    displayKeys();
}

void DvState::setDiagonalCursor(const std::optional<mirel::MrlPoint>& direction) {
    const mirel::MrlSpritePtr cursor = getCursor();
    if (!cursor) return;
    // The cast cuts towards zero, so a component of 0.9 counts as no step.
    const int dx = direction ? static_cast<int>(direction->x) : 0;
    const int dy = direction ? static_cast<int>(direction->y) : 0;
    if (dx == 0 && dy == 0) {
        cursor->setFrame(DIAGONAL_FRAME);
        cursor->angle = 0;
        // The origin is the point of the picture that lies on the mouse: with the mouse at (100,
        // 50) the sprite goes to (96, 48).
        cursor->origin = mirel::MrlPoint(4, 2);
    } else {
        // One upward arrow is turned clockwise for the four straight steps. A diagonal step such
        // as (1, 1) matches no branch and keeps the angle set before.
        cursor->setFrame(UP_FRAME);
        if (dx == 0 && dy == -1)
            cursor->angle = 0;
        else if (dx == 1 && dy == 0)
            cursor->angle = 90;
        else if (dx == 0 && dy == 1)
            cursor->angle = 180;
        else if (dx == -1 && dy == 0)
            cursor->angle = 270;
        cursor->origin = mirel::MrlPoint(16, 9);
    }
    // The origin may have changed, so the sprite has to be placed again.
    positionCursor();
}

void DvState::positionCursor() {
    const mirel::MrlSpritePtr cursor = getCursor();
    if (!cursor) return;
    if (const auto& mouse = mirel::MrlGraphics::mouse) {
        cursor->x = mouse->screenX - cursor->origin.x;
        cursor->y = mouse->screenY - cursor->origin.y;
    }
    cursor->visible = false;
}

void DvState::displayKeys() {
    const auto& keys = mirel::MrlGraphics::keys;
    auto stage = mirel::MrlGraphics::getStage();
    if (!keys || !stage) return;
    if (keys->justPressed(platform::key::F2)) {
        if (stage->displayState == NORMAL) {
            stage->displayState = FULL_SCREEN_INTERACTIVE;
            // Full screen shows the game's own area, and the rectangle is cleared on the way back.
            // Any display state other than normal counts as full screen here.
            stage->fullScreenSourceRect =
                platform::IntRect{0, 0, mirel::MrlGraphics::width, mirel::MrlGraphics::height};
        } else {
            stage->displayState = NORMAL;
            stage->fullScreenSourceRect.reset();
        }
    }
    // "F3" inverts the runtime's default context menu where the stage
    // offers that switch; ours offers none.
    if (keys->justPressed(platform::key::F3) && stage->showDefaultContextMenu)
        *stage->showDefaultContextMenu = !*stage->showDefaultContextMenu;
}

} // namespace dv
