/*
 * Moves objects, maps them to the screen and retires them. An update integrates velocities over
 * the frame's elapsed seconds and then lets a mount override the position, while the screen tests
 * go through getScreenXY, which applies the scroll scaled by the object's scroll factor. kill
 * takes an object off the current screen but leaves it reusable through reset; destroy also lets
 * go of its mount and scroll factor. Both clear the listener records, whereas pausing keeps them
 * so that they can be registered again.
 */
#include "mirel/MrlObject.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "mirel/MrlUtil.h"

#include <cmath>

namespace mirel {

MrlObject::MrlObject(double px, double py, double w, double h) : MrlRect(px, py, w, h) {}

MrlObject::~MrlObject() {
    for (auto& r : eventListeners)
        r.unregister();
}

void MrlObject::update() {
    updateMotion();
    // Runs after the motion, so a mounted object's own velocity still changes but its position
    // follows the mount.
    if (mountObject) {
        x = mountObject->x + mountOffsetX;
        y = mountObject->y + mountOffsetY;
    }
    // Hidden on each update, so whatever shows the tooltip must do so again afterwards.
    if (popup) popup->visible = false;
}

void MrlObject::updateMotion() {
    if (!moves) return;
    const double e = MrlGraphics::elapsed;

    double n = MrlUtil::computeVelocity(angularVelocity, std::floor(angularAcceleration),
                                        std::floor(angularDrag), std::floor(maxAngular));
    // Half the change goes in before the move and half after, so the step uses the mean velocity:
    // from 0 to 10 over 0.1 s turns by 0.5.
    double h = (n - angularVelocity) / 2;
    angularVelocity += h;
    angle += angularVelocity * e;
    angularVelocity += h;

    MrlPoint push = _pZero;
    if (thrust != 0) {
        double t = angle * M_PI / 180.0;
        // Positive thrust pushes against the angle's direction: 100 at angle 0 gives -100 on x.
        push = MrlPoint(-thrust * std::cos(t), -thrust * std::sin(t));
        double a = std::fabs(maxThrust * std::cos(t));
        double b = std::fabs(maxThrust * std::sin(t));
        double m = a > b ? a : std::floor(b);
        // Overwrites both axis limits with the larger component, and they stay so after thrust
        // returns to 0.
        maxVelocity.x = maxVelocity.y = m;
    }

    // Only the vertical terms are rounded down; the horizontal ones are used as they are.
    n = MrlUtil::computeVelocity(velocity.x, acceleration.x + push.x, drag.x, maxVelocity.x);
    h = (n - velocity.x) / 2;
    velocity.x += h;
    double dx = velocity.x * e;
    velocity.x += h;

    n = MrlUtil::computeVelocity(velocity.y, std::floor(acceleration.y + push.y), std::floor(drag.y),
                                 std::floor(maxVelocity.y));
    h = (n - velocity.y) / 2;
    velocity.y += h;
    double dy = velocity.y * e;
    velocity.y += h;

    x += dx;
    y += dy;
}

// Velocities, active and screen membership are left alone, so a killed object must be added to a
// screen again.
void MrlObject::reset(double nx, double ny) {
    x = nx;
    y = ny;
    exists = true;
    dead = false;
}

void MrlObject::kill() {
    // Held to the end: the screen's removal may let go of the last owner.
    auto self = weak_from_this().lock();
    exists = false;
    dead = true;
    if (popup) {
        popup->onRemove(MrlGraphics::getState());
        popup.reset();
    }
    if (auto* screen = MrlGraphics::getState())
        if (self) screen->remove(self);
    clearEventListeners();
}

void MrlObject::destroy() {
    dead = true;
    active = false;
    exists = false;
    if (popup) {
        auto p = popup;
        popup.reset();
        p->onRemove(MrlGraphics::getState());
        p->destroy();
    }
    clearEventListeners();
    mountObject.reset();
    // Drops only this object's reference; a point shared with a group lives on there.
    scrollFactor.reset();
    _pointsAlive = false;
    _destroyed = true;
}

void MrlObject::onAdd(MrlState*) {}

void MrlObject::onRemove(MrlState*) {
    clearEventListeners();
}

void MrlObject::mount(const std::shared_ptr<MrlObject>& other) {
    mountObject = other;
    mountOffsetX = x - other->x;
    mountOffsetY = y - other->y;
}

MrlPoint& MrlObject::getScreenXY(MrlPoint& into) {
    if (!scrollFactor) scrollFactor = std::make_shared<MrlPoint>(1, 1);
    const MrlPoint& s = MrlGraphics::scroll;
    // Position and scaled scroll are floored separately: a scroll of 30.5 at factor 0.5 adds 15,
    // and factor 0 fixes the object to the screen.
    into.x = MrlUtil::floor(x + MrlUtil::roundingError) + MrlUtil::floor(s.x * scrollFactor->x);
    into.y = MrlUtil::floor(y + MrlUtil::roundingError) + MrlUtil::floor(s.y * scrollFactor->y);
    return into;
}

MrlPoint MrlObject::getScreenXY() {
    MrlPoint p;
    getScreenXY(p);
    return p;
}

bool MrlObject::onScreen() {
    if (!_pointsAlive) return false;
    getScreenXY(_point);
    // Touching an edge still counts: at screen x -20 and width 20 the object is on screen.
    return !(_point.x + width < 0 || _point.x > MrlGraphics::width || _point.y + height < 0 ||
             _point.y > MrlGraphics::height);
}

bool MrlObject::overlapsPoint(double px, double py, bool plain) {
    // The pointer's world position plus the whole floored scroll is its
    // screen position, whatever this object's scroll factor.
    px += MrlUtil::floor(MrlGraphics::scroll.x);
    py += MrlUtil::floor(MrlGraphics::scroll.y);
    MrlPoint& p = getScreenXY(_point);
    if (plain) return p.x < px && px < p.x + width && p.y < py && py < p.y + height;
    // Each side moves by its own amount, so growing by 5 all round takes x and y of -5 and width
    // and height of 5.
    const MrlRect& e = extendOverlap;
    return p.x + e.x < px && px < p.x + width + e.width && p.y + e.y < py && py < p.y + height + e.height;
}

void MrlObject::setPopup(const std::shared_ptr<MrlObject>& tooltip) {
    popup = tooltip;
    if (popup) popup->visible = false;
}

void MrlObject::addEventListener(const std::string& type, const MrlHandler& handler, bool capture,
                                 int priority, bool weak) {
    MrlListenerRecord::add(eventListeners, MrlGraphics::getStage(), type, handler, capture, priority, weak);
}

void MrlObject::removeEventListener(const std::string& type, const MrlHandler& handler) {
    MrlListenerRecord::remove(eventListeners, type, handler);
}

void MrlObject::pauseEventListeners() {
    for (auto& r : eventListeners)
        r.unregister();
}

void MrlObject::resumeEventListeners() {
    auto stage = MrlGraphics::getStage();
    if (!stage) return;
    for (auto& r : eventListeners)
        r.registerOn(stage);
}

void MrlObject::clearEventListeners() {
    MrlListenerRecord::clear(eventListeners);
}

} // namespace mirel
