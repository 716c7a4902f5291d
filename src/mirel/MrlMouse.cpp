/*
 * Tracks the pointer in screen and scrolled coordinates, its button as a stepped state, and an
 * optional cursor sprite. Button events set the state, and update() ages it once a frame: 2
 * becomes 1 and -1 becomes 0 on the second step that sees them. _out carries the cursor's
 * visibility from the pointer's leaving to its return.
 */
#include "mirel/MrlMouse.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlUtil.h"
#include "platform/Display.h"

namespace mirel {

void MrlMouse::place(int sx, int sy, double scrollX, double scrollY) {
    screenX = sx;
    screenY = sy;
    // A scroll of -30 puts screen position 100 at 130.
    x = screenX - MrlUtil::floor(scrollX);
    y = screenY - MrlUtil::floor(scrollY);
    if (cursor) {
        cursor->x = x;
        cursor->y = y;
    }
}

void MrlMouse::update(int sx, int sy, double scrollX, double scrollY) {
    place(sx, sy, scrollX, scrollY);
    if (_last == -1 && _current == -1)
        _current = 0;
    else if (_last == 2 && _current == 2)
        _current = 1;
    _last = _current;
}

void MrlMouse::handleMouseDown(platform::Event&) {
    _current = _current > 0 ? 1 : 2;
}

void MrlMouse::handleMouseUp(platform::Event&) {
    // A press and release between two updates still leaves -1 for the next frame to read.
    _current = _current > 0 ? -1 : 0;
}

void MrlMouse::handleMouseOver(platform::Event&) {
    if (cursor) cursor->visible = _out;
}

void MrlMouse::handleMouseOut(platform::Event&) {
    if (!cursor) return;
    _out = cursor->visible;
    cursor->visible = false;
}

void MrlMouse::reset() {
    _current = _last = 0;
}

void MrlMouse::load(const MrlImageClass* image, double xOffset, double yOffset, double scaleX,
                    double scaleY) {
    if (!image) image = ImgDefaultCursor;
    cursor = std::make_shared<MrlSprite>(screenX, screenY, image, scaleX, scaleY);
    cursor->offset = MrlPoint(xOffset, yOffset);
    cursor->visible = true;
}

void MrlMouse::show(const MrlImageClass* image, double xOffset, double yOffset) {
    _out = true;
    if (image)
        load(image, xOffset, yOffset);
    else if (cursor)
        cursor->visible = true;
    else
        load();
}

void MrlMouse::hide() {
    if (!cursor) return;
    cursor->visible = false;
    // Cleared so that the pointer coming back does not show a hidden cursor.
    _out = false;
}

void MrlMouse::unload() {
    if (!cursor) return;
    // A visible cursor is replaced through load() rather than dropped; only a hidden one is freed.
    if (cursor->visible)
        load();
    else
        cursor.reset();
}

void MrlMouse::set(const std::string& name) {
    if (auto stage = MrlGraphics::getStage()) stage->cursor = name.empty() ? "auto" : name;
}

} // namespace mirel
