/*
 * Lets a sprite be dragged with the mouse. A press over the sprite claims the one drag slot in
 * MrlGraphics::mouse and records the grab offset, updateDrag then moves the sprite with the
 * pointer, and a release or the pointer leaving the stage frees the slot. Release, leave and
 * update act only while this sprite holds that slot, so a later press on an overlapping sprite
 * takes the drag over.
 */
#include "mirel/MrlGraphics.h"
#include "mirel/MrlMouse.h"
#include "mirel/MrlSprite.h"

namespace mirel {

namespace {

// An empty or expired slot locks to null and so matches no sprite.
bool holdsSlot(const MrlSprite* sprite) {
    return MrlGraphics::mouse && MrlGraphics::mouse->dragSprite.lock().get() == sprite;
}

} // namespace

MrlSprite::~MrlSprite() {
    _dragOutRecord.unregister();
}

void MrlSprite::toggleDrag(bool on) {
    // A second call with true registers nothing again, but still runs the resets at the end, so a
    // drag in progress stops moving the sprite.
    if (on && !dragEnabled) {
        // The handlers live in this sprite and the stage holds them weakly.
        if (!_dragDownHandler) {
            _dragDownHandler = makeHandler([this](platform::Event& e) { onDragMouseDown(e); });
            _dragUpHandler = makeHandler([this](platform::Event& e) { onDragMouseUp(e); });
            _dragOutHandler = makeHandler([this](platform::Event& e) { onDragMouseOutOfStage(e); });
        }
        addEventListener(platform::events::MOUSE_DOWN, _dragDownHandler);
        addEventListener(platform::events::MOUSE_UP, _dragUpHandler);
        _dragOutRecord = MrlListenerRecord{};
        _dragOutRecord.Type = platform::events::MOUSE_OUT;
        _dragOutRecord.Listener = _dragOutHandler;
        _dragOutRecord.registerOn(MrlGraphics::getStage());
    } else if (!on) {
        if (_dragDownHandler) {
            removeEventListener(platform::events::MOUSE_DOWN, _dragDownHandler);
            removeEventListener(platform::events::MOUSE_UP, _dragUpHandler);
        }
        _dragOutRecord.unregister();
        // Another sprite may hold the slot by now; its drag must go on.
        if (isDragging && holdsSlot(this)) MrlGraphics::mouse->dragSprite.reset();
    }
    dragEnabled = on;
    isDragging = false;
    dragStopPoint.reset();
    dragOffset.reset();
}

void MrlSprite::onDragMouseDown(platform::Event&) {
    if (!exists || !visible || !active || !dragEnabled || !MrlGraphics::mouse) return;
    auto& m = *MrlGraphics::mouse;
    if (!overlapsPoint(m.x, m.y)) return;
    dragStartPoint = MrlPoint(x, y);
    dragStopPoint.reset();
    isDragging = true;
    // Keeps the grabbed spot under the pointer: pointer 130 and x 100 give 30, so a pointer at 150
    // later puts x at 120.
    dragOffset = MrlPoint(m.x - x, m.y - y);
    // Filled before dragStart, so the callback already sees this sprite in the slot. A sprite not
    // owned by a shared_ptr locks to null here, and updateDrag then never moves it.
    m.dragSprite = std::static_pointer_cast<MrlSprite>(weak_from_this().lock());
    dragStart();
}

void MrlSprite::onDragMouseUp(platform::Event&) {
    if (!exists || !visible || !active || !dragEnabled || !holdsSlot(this)) return;
    MrlGraphics::mouse->dragSprite.reset();
    isDragging = false;
    dragStopPoint = MrlPoint(x, y);
    dragStop();
}

void MrlSprite::onDragMouseOutOfStage(platform::Event&) {
    if (!exists || !visible || !active || !dragEnabled || !holdsSlot(this)) return;
    MrlGraphics::mouse->dragSprite.reset();
    isDragging = false;
    dragStopPoint = MrlPoint(x, y);
    // Leaving the stage cancels the move: the sprite goes back to where the press found it, while
    // dragStopPoint keeps the place it had reached.
    if (dragStartPoint) {
        x = dragStartPoint->x;
        y = dragStartPoint->y;
    }
    dragStop();
}

// The callbacks run through copies: one may destroy the sprite, which clears
// them.
void MrlSprite::dragStart() {
    if (auto callback = dragStartCallback) callback();
}

void MrlSprite::dragStop() {
    if (auto callback = dragStopCallback) callback();
}

void MrlSprite::dragMove() {
    if (auto callback = dragMoveCallback) callback();
}

void MrlSprite::updateDrag() {
    if (!dragEnabled || !isDragging || !holdsSlot(this)) return;
    if (!dragOffset) dragOffset = MrlPoint(0, 0);
    x = MrlGraphics::mouse->x - dragOffset->x;
    y = MrlGraphics::mouse->y - dragOffset->y;
    dragMove();
}

void MrlSprite::clearDrag() {
    toggleDrag(false);
    dragStartCallback = nullptr;
    dragStopCallback = nullptr;
    dragMoveCallback = nullptr;
    dragStartPoint.reset();
    dragStopPoint.reset();
}

} // namespace mirel
