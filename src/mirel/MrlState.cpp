/*
 * Runs a screen from create to destroy. create makes the group and an empty list of listener
 * records, update drives the members and, through initialized, the delayed start, and destroy
 * gives up both so that create may run again. While a screen is covered, its records and its
 * group's listeners are paused and render swaps the saved camera into MrlGraphics for the length
 * of the draw. The drawing surface and the cursor are static, so all screens share them.
 */
#include "mirel/MrlState.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlMouse.h"
#include "platform/Key.h"

#include <cmath>
#include <stdexcept>

namespace mirel {

// Covers a screen dropped without destroy; after destroy the list is gone and nothing is left to
// do.
MrlState::~MrlState() {
    if (eventListeners)
        for (auto& r : *eventListeners)
            r.unregister();
}

void MrlState::create() {
    destroyed = false;
    // destroy empties both members, so a screen can be created again after it. A second create
    // without destroy throws rather than replace a live group or list.
    if (defaultGroup) throw std::runtime_error("defaultGroup should be null!");
    if (eventListeners) throw std::runtime_error("eventListeners should be null!");
    defaultGroup = std::make_shared<MrlGroup>();
    eventListeners.emplace();
    // The first create makes the surface and later screens reuse it until resetStatics drops it.
    if (!screen) {
        screen = std::make_shared<MrlSprite>();
        screen->createGraphic(MrlGraphics::width, MrlGraphics::height, 0, true);
        screen->origin = MrlPoint(0, 0);
        screen->antialiasing = true;
        screen->exists = false;
    }
    if (_cursor) {
        if (auto stage = MrlGraphics::getStage()) stage->cursorVisible = false;
        _cursor->zIndex = 100;
        add(_cursor);
    }
    initialized = -1;
}

MrlHandler MrlState::handler(void (MrlState::*method)(platform::Event&)) {
    // The handler lives in this screen's records, and the stage holds it
    // weakly, so the raw pointer never outlives the screen.
    return makeHandler([this, method](platform::Event& e) { (this->*method)(e); });
}

void MrlState::update() {
    // Held: a member's update may end this screen, which lets go of the group.
    if (MrlGroupPtr group = defaultGroup) group->update();
    // A screen ended by its own members' update registers and starts nothing.
    if (destroyed) return;
    if (_cursor && MrlGraphics::mouse) {
        _cursor->x = MrlGraphics::mouse->screenX;
        _cursor->y = MrlGraphics::mouse->screenY;
    }
    if (initialized == -1) {
        initialized = 0;
    } else if (initialized == 0) {
        // Records already in the list were added through _addEventListener since create. They are
        // registered as they stand, and the base's own seven handlers are then not added.
        if (eventListeners && !eventListeners->empty()) {
            resumeEventListeners();
        } else {
            // These outlive destroy, so a screen that is created again uses the same handlers.
            if (_ownHandlers.empty()) {
                _ownHandlers = {
                    {platform::events::KEY_UP, handler(&MrlState::onKeyUp)},
                    {platform::events::KEY_DOWN, handler(&MrlState::onKeyDown)},
                    {platform::events::MOUSE_DOWN, handler(&MrlState::onMouseDown)},
                    {platform::events::MOUSE_UP, handler(&MrlState::onMouseUp)},
                    {platform::events::MOUSE_OVER, handler(&MrlState::onMouseOver)},
                    {platform::events::MOUSE_MOVE, handler(&MrlState::onMouseMove)},
                    {platform::events::TAP, handler(&MrlState::onTap)},
                };
            }
            for (const auto& [type, h] : _ownHandlers)
                _addEventListener(type, h);
        }
        // Runs while initialized is still 0, so a setIsStacked call from inside init changes the
        // flag but pauses nothing and saves no camera.
        init();
        initialized = 1;
    }
}

void MrlState::render() {
    if (!defaultGroup) return;
    if (!_isStacked) {
        defaultGroup->render();
        return;
    }
    // A screen covered before its listeners were registered saved no camera;
    // it is drawn with the camera every switch starts from, (0, 0).
    const MrlPoint live = MrlGraphics::scroll;
    MrlGraphics::scroll = _scroll.value_or(MrlPoint(0, 0));
    defaultGroup->render();
    // The camera is shared, so the covered screen must not leave its own behind for the screen on
    // top.
    MrlGraphics::scroll = live;
}

void MrlState::destroy() {
    // Set first: if a member's update ends the screen, the update still running sees the flag when
    // its group returns and stops there.
    destroyed = true;
    clearEventListeners();
    if (defaultGroup) defaultGroup->destroy();
    defaultGroup.reset();
    stackId = 0;
    stackRender = true;
    stackBlockRender = false;
    // With the records and the group gone this only clears the flag, and so leaves the shared
    // camera alone.
    setIsStacked(false);
}

MrlObjectPtr MrlState::add(const MrlObjectPtr& object) {
    if (defaultGroup) defaultGroup->add(object);
    // onAdd runs even when there is no group to hold the object.
    if (object) object->onAdd(this);
    return object;
}

MrlObjectPtr MrlState::remove(const MrlObjectPtr& object) {
    // The object hears of its removal before the group lets go of it, and also when there is no
    // group, in which case the result is null.
    if (object) object->onRemove(this);
    if (!defaultGroup) return nullptr;
    return defaultGroup->remove(object);
}

void MrlState::preProcess() {
    if (screen) screen->fill(bgColor);
    MrlGraphics::numRenders = 0;
}

void MrlState::onKeyDown(platform::Event& e) {
    if (e.charCode == platform::key::ESCAPE.charCode) e.preventDefault();
}

void MrlState::onMouseDown(platform::Event& e) {
    updateTouchLocation(e.stageX, e.stageY);
}

void MrlState::onMouseUp(platform::Event& e) {
    updateTouchLocation(e.stageX, e.stageY);
}

void MrlState::onMouseOver(platform::Event& e) {
    updateTouchLocation(e.stageX, e.stageY);
}

void MrlState::onMouseMove(platform::Event& e) {
    updateTouchLocation(e.stageX, e.stageY);
}

void MrlState::onTap(platform::Event& e) {
    updateTouchLocation(e.stageX, e.stageY);
}

void MrlState::onRightMouseDown(platform::Event& e) {
    e.preventDefault();
    if (auto stage = MrlGraphics::getStage()) stage->cursorVisible = false;
    updateTouchLocation(e.stageX, e.stageY);
}

void MrlState::updateTouchLocation(double px, double py) {
    // One coordinate out of range drops the whole position, so touchX and touchY always come from
    // the same event. Negative values pass, and fractions are cut off: 12.9 becomes 12.
    if (px < 6000 && py < 6000) {
        touchX = static_cast<int>(px);
        touchY = static_cast<int>(py);
    }
}

bool MrlState::setIsStacked(bool flag) {
    _isStacked = flag;
    // Before the listeners are registered, and after destroy, there is nothing to pause or resume,
    // so only the flag changes.
    if (!eventListeners || !defaultGroup || initialized <= 0) return flag;
    if (flag) {
        pauseEventListeners();
        defaultGroup->pauseEventListeners();
        // Held weakly: a covered screen does not keep its target alive.
        _followTarget = MrlGraphics::followTarget;
        _followLead = MrlGraphics::followLead;
        _followLerp = MrlGraphics::followLerp;
        _followMin = MrlGraphics::followMin;
        _followMax = MrlGraphics::followMax;
        _scroll = MrlGraphics::scroll;
    } else {
        resumeEventListeners();
        defaultGroup->resumeEventListeners();
        // A target that died meanwhile is not followed again, but the lead and the limits below
        // are still put back.
        if (auto target = _followTarget.lock()) MrlGraphics::follow(target, _followLerp);
        MrlGraphics::followLead = _followLead;
        // The limits return only as a pair; with just one saved, the current ones stay.
        if (_followMin && _followMax) {
            MrlGraphics::followMin = _followMin;
            MrlGraphics::followMax = _followMax;
            MrlGraphics::doFollow();
        }
    }
    return flag;
}

void MrlState::pauseEventListeners() {
    if (!eventListeners) return;
    // The records stay in the list, which is what lets resumeEventListeners register them again.
    for (auto& r : *eventListeners)
        r.unregister();
}

void MrlState::resumeEventListeners() {
    auto stage = MrlGraphics::getStage();
    if (!eventListeners || !stage) return;
    for (auto& r : *eventListeners) {
        // Every record comes back weak and with priority 0, whatever it was first added with.
        r.Priority = 0;
        r.Weak = true;
        r.registerOn(stage);
    }
}

void MrlState::clearEventListeners() {
    if (!eventListeners) return;
    MrlListenerRecord::clear(*eventListeners);
    // Back to null rather than empty, since create refuses to run while a list exists.
    eventListeners.reset();
}

void MrlState::_addEventListener(const std::string& type, const MrlHandler& listener, bool useCapture,
                                 int priority, bool weak) {
    // Before create and after destroy there is no list to record in.
    if (!eventListeners) return;
    MrlListenerRecord::add(*eventListeners, MrlGraphics::getStage(), type, listener, useCapture, priority,
                           weak);
}

void MrlState::resetStatics() {
    musicOn = sfxOn = false;
    bgColor = 0;
    screen.reset();
    _cursor.reset();
}

} // namespace mirel
