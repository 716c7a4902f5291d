#include "platform/Audio.h"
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
    if (g_clockHost == this) {
        g_clockHost = nullptr;
        Clock::setSource(nullptr);
    }
    release();
}

void HeadlessHost::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        int rate = _stage->frameRate > 0 ? _stage->frameRate : 30;
        if (rate != _rate) {
            _rate = rate;
            _frames = 0;
        }
        _now += (_frames + 1) * 1000 / rate - _frames * 1000 / rate;
        ++_frames;
        // Sound completions run between frames, before the frame's update.
        Audio::pump();
        Event e;
        e.type = events::ENTER_FRAME;
        _stage->dispatchEvent(e);
        _stage->renderFrame();
    }
}

void HeadlessHost::keyDown(int keyCode, int charCode) {
    Event e;
    e.type = events::KEY_DOWN;
    e.keyCode = keyCode;
    e.charCode = charCode;
    _stage->dispatchEvent(e);
}

void HeadlessHost::keyUp(int keyCode, int charCode) {
    Event e;
    e.type = events::KEY_UP;
    e.keyCode = keyCode;
    e.charCode = charCode;
    _stage->dispatchEvent(e);
}

void HeadlessHost::pointer(const char* type, double x, double y) {
    Event e;
    e.type = type;
    e.stageX = x;
    e.stageY = y;
    e.buttonDown = _buttonDown;
    _stage->dispatchEvent(e, true);
}

void HeadlessHost::pointerDown(double x, double y) {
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
    Event e;
    e.type = events::MOUSE_OUT;
    e.stageX = e.stageY = -1;
    e.buttonDown = _buttonDown;
    _stage->dispatchEvent(e);
}

void HeadlessHost::pointerOver(double x, double y) {
    Event e;
    e.type = events::MOUSE_OVER;
    e.stageX = x;
    e.stageY = y;
    e.buttonDown = _buttonDown;
    _stage->dispatchEvent(e);
}

void HeadlessHost::rightPointerDown(double x, double y) {
    pointer(events::RIGHT_MOUSE_DOWN, x, y);
}

void HeadlessHost::tap(double x, double y) {
    pointer(events::TAP, x, y);
}

void HeadlessHost::focusOut() {
    Event e;
    e.type = events::FOCUS_OUT;
    _stage->dispatchEvent(e);
}

void HeadlessHost::focusIn() {
    Event e;
    e.type = events::FOCUS_IN;
    _stage->dispatchEvent(e);
}

void HeadlessHost::activate() {
    Event e;
    e.type = events::ACTIVATE;
    _stage->dispatchEvent(e);
}

void HeadlessHost::deactivate() {
    Event e;
    e.type = events::DEACTIVATE;
    _stage->dispatchEvent(e);
}

bool HeadlessHost::screenshot(const std::string& pngPath) {
    if (!_stage->frameBitmap()) _stage->renderFrame();
    return _stage->frameBitmap()->savePng(pngPath);
}

} // namespace platform
