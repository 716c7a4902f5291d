/*
 * Runs a stage under the caller's control, with time that advances only by frames. step moves _now
 * on, lets the program handle the frame and then renders it; the input methods build an Event and
 * dispatch it to the stage before they return. Clock takes a plain function as its source, so
 * virtualTime finds the host through g_clockHost, which the latest host constructed takes over.
 */
#include "platform/Clock.h"
#include "platform/Host.h"

namespace platform {

namespace {

HeadlessHost* g_clockHost = nullptr;

int64_t virtualTime() {
    return g_clockHost ? g_clockHost->now() : 0;
}

} // namespace

HeadlessHost::HeadlessHost(int width, int height) : Host(width, height) {
    g_clockHost = this;
    Clock::setSource(virtualTime);
}

HeadlessHost::~HeadlessHost() {
    // A host that a newer one has replaced must leave the newer one's clock in place.
    if (g_clockHost == this) {
        g_clockHost = nullptr;
        Clock::setSource(nullptr);
    }
    release();
}

void HeadlessHost::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        int rate = _stage->frameRate > 0 ? _stage->frameRate : 30;
        // The time formula below counts frames at a single rate, so a change of rate restarts the
        // count while _now carries on.
        if (rate != _rate) {
            _rate = rate;
            _frames = 0;
        }
        // The difference of two rounded-down totals keeps rounding errors from adding up: at 30
        // frames a second the steps are 33, 33 and 34 ms, exactly 1000 ms every 30 frames.
        _now += (_frames + 1) * 1000 / rate - _frames * 1000 / rate;
        ++_frames;
        enterFrame();
        _stage->renderFrame();
    }
}

void HeadlessHost::signal(const char* type) {
    Event e;
    e.type = type;
    _stage->dispatchEvent(e);
}

void HeadlessHost::key(const char* type, int keyCode, int charCode) {
    Event e;
    e.type = type;
    e.keyCode = keyCode;
    e.charCode = charCode;
    _stage->dispatchEvent(e);
}

void HeadlessHost::pointer(const char* type, double x, double y, bool withCapture) {
    Event e;
    e.type = type;
    e.stageX = x;
    e.stageY = y;
    e.buttonDown = _buttonDown;
    _stage->dispatchEvent(e, withCapture);
}

void HeadlessHost::keyDown(const Key& k) {
    key(events::KEY_DOWN, k.code, k.charCode);
}

void HeadlessHost::keyDown(const Key& k, int charCode) {
    key(events::KEY_DOWN, k.code, charCode);
}

void HeadlessHost::keyUp(const Key& k) {
    key(events::KEY_UP, k.code, k.charCode);
}

void HeadlessHost::keyUp(const Key& k, int charCode) {
    key(events::KEY_UP, k.code, charCode);
}

void HeadlessHost::pointerDown(double x, double y) {
    // Set before the dispatch, so listeners already see the new state in buttonDown; later moves
    // carry it too.
    _buttonDown = true;
    pointer(events::MOUSE_DOWN, x, y);
}

void HeadlessHost::pointerUp(double x, double y) {
    _buttonDown = false;
    pointer(events::MOUSE_UP, x, y);
}

void HeadlessHost::pointerMove(double x, double y) {
    pointer(events::MOUSE_MOVE, x, y);
}

// Leaving and entering concern the stage itself, so they have no capture phase.
void HeadlessHost::pointerOut() {
    pointer(events::MOUSE_OUT, -1, -1, false);
}

void HeadlessHost::pointerOver(double x, double y) {
    pointer(events::MOUSE_OVER, x, y, false);
}

void HeadlessHost::rightPointerDown(double x, double y) {
    // Leaves _buttonDown alone, which follows pointerDown and pointerUp only.
    pointer(events::RIGHT_MOUSE_DOWN, x, y);
}

void HeadlessHost::tap(double x, double y) {
    // Sends the tap alone, with no press or release around it.
    pointer(events::TAP, x, y);
}

void HeadlessHost::focusOut() {
    signal(events::FOCUS_OUT);
}

void HeadlessHost::focusIn() {
    signal(events::FOCUS_IN);
}

void HeadlessHost::activate() {
    signal(events::ACTIVATE);
}

void HeadlessHost::deactivate() {
    signal(events::DEACTIVATE);
}

bool HeadlessHost::screenshot(const std::string& pngPath) {
    // Before the first step there may be no frame to save yet, so one is rendered without
    // advancing time.
    if (!_stage->frameBitmap()) _stage->renderFrame();
    return _stage->frameBitmap()->savePng(pngPath);
}

} // namespace platform
