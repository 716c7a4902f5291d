/*
 * Shows one of two looks, off and on, each a sprite with an optional text, and runs a callback
 * when the pointer is released over it. Every update chooses the look afresh through visibility
 * and showLook, from hover, press, toggle, active, disabled and flash state. The pointer listeners
 * are added on the first update that finds a stage, so the priority and capture phase must be set
 * through configEvent before then.
 */
#include "mirel/MrlButton.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlMouse.h"
#include "mirel/SoundEffectsManager.h"

#include <cmath>

namespace mirel {

MrlButton::MrlButton(int px, int py, int w, int h, std::function<void()> callback, double scroll,
                     double alpha)
    : MrlGroup(), _callback(std::move(callback)) {
    x = px;
    y = py;
    width = w;
    height = h;
    scrollFactor->x = scroll;
    scrollFactor->y = scroll;
    // The opacity becomes the top byte of the colour: 0.5 gives 127, so the off colour is
    // 0x7F7F7F7F. alpha has to lie between 0 and 1 to fit that byte.
    const auto a = static_cast<uint32_t>(static_cast<int>(alpha * 255)) << 24;
    _off = std::make_shared<MrlSprite>();
    _off->createGraphic(w, h, a + 0x7F7F7F);
    _on = std::make_shared<MrlSprite>();
    _on->createGraphic(w, h, a + 0xFFFFFF);
    add(_off, true);
    add(_on, true);
    _downHandler = makeHandler([this](platform::Event& e) { onMouseDown(e); });
    _upHandler = makeHandler([this](platform::Event& e) { onMouseUp(e); });
    effectTimer.reset();
}

MrlButton& MrlButton::loadGraphic(const MrlSpritePtr& off, const MrlSpritePtr& on) {
    if (!off) return *this;
    if (_off) {
        off->x = _off->x;
        off->y = _off->y;
        // Replacing keeps the old sprite's place in the group's list; a sprite that is not found
        // there is added instead.
        if (!replace(_off, off)) add(off);
    } else {
        add(off);
    }
    if (!on) {
        // With no on sprite, off serves both looks, so the old on sprite leaves the group unless
        // it is that same sprite.
        if (_on && _on != off) remove(_on);
        _on = off;
    } else {
        // An on sprite that had been shared with the off look has already
        // left the list.
        if (!_on || !replace(_on, on)) add(on);
        _on = on;
    }
    _off = off;
    _off->scrollFactor = scrollFactor;
    _on->scrollFactor = scrollFactor;
    // The clickable size follows the off sprite at its current scale; a scale changed later is not
    // carried into width and height.
    width = _off->width * _off->scale.x;
    height = _off->height * _off->scale.y;
    _off->reset(_off->x, _off->y);
    _on->reset(_on->x, _on->y);
    return *this;
}

MrlButton& MrlButton::loadText(const MrlTextPtr& off, const MrlTextPtr& on) {
    if (off) {
        if (!_offT || !replace(_offT, off)) add(off);
        // The old on text goes only if it was separate; one shared with the off look has already
        // been replaced above.
        if (_onT && _onT != _offT && !on) remove(_onT);
        _offT = off;
    }
    if (!on) {
        _onT = _offT;
    } else {
        // If the old on text is the new off text, replacing it would take the off look out of the
        // group, so the on text is added beside it.
        if (!_onT || _onT == off || !replace(_onT, on)) add(on);
        _onT = on;
    }
    if (_offT) _offT->scrollFactor = scrollFactor;
    if (_onT) _onT->scrollFactor = scrollFactor;
    return *this;
}

void MrlButton::setActive(bool on) {
    _isActive = on;
    visibility(false);
}

void MrlButton::setDisabled(bool disabled) {
    _isDisabled = disabled;
    visibility(false);
}

void MrlButton::setBackgroundColor(uint32_t offColour, uint32_t onColour, int w, int h) {
    // Zero or a negative size keeps the current width or height.
    if (w > 0) width = w;
    if (h > 0) height = h;
    if (_off) remove(_off);
    if (_on) remove(_on);
    const int iw = static_cast<int>(std::floor(width)), ih = static_cast<int>(std::floor(height));
    _on = std::make_shared<MrlSprite>();
    _on->createGraphic(iw, ih, onColour);
    add(_on, true);
    _off = std::make_shared<MrlSprite>();
    _off->createGraphic(iw, ih, offColour);
    add(_off, true);
}

void MrlButton::configEvent(int priority, bool capture, bool stop) {
    eventPriority = priority;
    eventUseCapture = capture;
    eventStopPropagate = stop;
}

void MrlButton::doFlash() {
    effectTimer.reset();
    // visibility counts this down, lit on odd steps and dark on even ones. Step 1 is cleared as
    // the count reaches 0, so 11 gives five lit spells: 11, 9, 7, 5 and 3.
    flashCount = 11;
}

void MrlButton::showLook(bool on) {
    if (_off) _off->visible = !on;
    if (_offT) _offT->visible = !on;
    if (_on) _on->visible = on;
    if (_onT) _onT->visible = on;
    // A sprite or text serving both looks is always shown.
    if (_on && _on == _off) _on->visible = true;
    if (_onT && _onT == _offT) _onT->visible = true;
}

void MrlButton::visibility(bool showOn) {
    showLook(showOn);
    // The timer reset limits the flash to one step per flashRate, even though update can call this
    // several times in a frame.
    if (flashCount > 0 && effectTimer.delta() > flashRate) {
        _flash = flashCount % 2 == 1;
        --flashCount;
        effectTimer.reset();
        if (flashCount == 0) _flash = false;
    }
    // Active or a lit flash wins over disabled, and disabled wins over the look the caller asked
    // for.
    if (_isActive || _flash)
        showLook(true);
    else if (_isDisabled)
        showLook(false);
}

void MrlButton::update() {
    if (!_initialized) {
        if (MrlGraphics::getStage()) {
            addEventListener(platform::events::MOUSE_DOWN, _downHandler, eventUseCapture, eventPriority);
            addEventListener(platform::events::MOUSE_UP, _upHandler, eventUseCapture, eventPriority);
            _initialized = true;
        }
    }
    MrlGroup::update();
    visibility(false);
    const auto& mouse = MrlGraphics::mouse;
    if (mouse && overlapsPoint(mouse->x, mouse->y)) {
        _pressed = mouse->pressed();
        // Hovering shows the on look, and holding the button down returns it to the off look.
        visibility(!_pressed);
    }
    // A toggled button inverts the look just chosen: a visible off sprite asks for on, and a
    // hidden one for off. Active and disabled still override this inside visibility.
    if (_onToggle && _off) visibility(_off->visible);
}

bool MrlButton::overlapsPoint(double px, double py, bool plain) {
    if (_off) {
        // Fits the test to a sprite scaled about its centre. For a 100-wide sprite at scale 2, px
        // grows by 50, so a 200-wide box starting at x accepts points from x - 50 to x + 150.
        px -= 0.5 * _off->width * (1 - _off->scale.x);
        py -= 0.5 * _off->height * (1 - _off->scale.y);
    }
    return MrlObject::overlapsPoint(px, py, plain);
}

bool MrlButton::takesEvent(bool fresh) const {
    // A button that is hidden, inactive or no longer existing ignores the pointer even while its
    // listeners remain registered.
    if (!exists || !visible || !active) return false;
    // In the capture phase the engine's own pointer listener has not run yet.
    return eventUseCapture || fresh;
}

void MrlButton::onMouseUp(platform::Event& e) {
    const auto& mouse = MrlGraphics::mouse;
    if (!mouse || !takesEvent(mouse->justReleased())) return;
    if (!overlapsPoint(mouse->x, mouse->y)) return;
    // Held: the callback may end the button.
    auto keep = weak_from_this().lock();
    // Called through a copy: the callback may replace itself.
    if (auto callback = _callback) callback();
    if (clickSound) SoundEffectsManager::play(*clickSound);
    if (eventStopPropagate) e.stopPropagation();
}

void MrlButton::onMouseDown(platform::Event& e) {
    const auto& mouse = MrlGraphics::mouse;
    if (!mouse || !takesEvent(mouse->justPressed())) return;
    // A press only stops the event from travelling on; the callback waits for the release.
    if (overlapsPoint(mouse->x, mouse->y) && eventStopPropagate) e.stopPropagation();
}

void MrlButton::destroy() {
    if (_destroyed) return;
    // The base teardown comes first, then both handlers, which capture this, are unregistered.
    MrlGroup::destroy();
    removeEventListener(platform::events::MOUSE_DOWN, _downHandler);
    removeEventListener(platform::events::MOUSE_UP, _upHandler);
}

} // namespace mirel
