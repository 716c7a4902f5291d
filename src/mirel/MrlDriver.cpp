/*
 * Turns player actions into calls on a headless host, checking the host type at each use. Frames
 * pass only through step and the helpers that call the host's step; other input is queued between
 * frames by the caller's own order of calls.
 */
#include "mirel/MrlDriver.h"

#include <cmath>
#include <cstring>

namespace mirel {

platform::HeadlessHost& MrlDriver::headless() {
    auto* h = dynamic_cast<platform::HeadlessHost*>(&_driven);
    if (!h) throw std::logic_error("input can only be driven on a headless host");
    return *h;
}

void MrlDriver::step(int frames) {
    headless().step(frames);
}

int MrlDriver::stepSeconds(double seconds) {
    platform::HeadlessHost& h = headless();
    // Rounds up to whole milliseconds, so 0.0105 s waits at least 11 ms. Zero or negative seconds
    // step no frame.
    const int64_t until = h.now() + static_cast<int64_t>(std::ceil(seconds * 1000));
    int frames = 0;
    while (h.now() < until) {
        h.step();
        ++frames;
    }
    return frames;
}

int MrlDriver::stepUntil(const std::function<bool()>& condition, std::string_view what, int maxFrames) {
    platform::HeadlessHost& h = headless();
    const int64_t start = h.now();
    // The condition gets one more check than there are frames: with maxFrames 3 it is tested up to
    // four times around three steps, so a condition met by the last frame still counts.
    for (int frames = 0;; ++frames) {
        if (condition()) return frames;
        if (frames >= maxFrames) break;
        h.step();
    }
    throw Timeout("gave up waiting for " + std::string(what) + " after " + std::to_string(maxFrames) +
                  " frames (" + std::to_string(h.now() - start) + " ms of the virtual clock)");
}

void MrlDriver::press(double x, double y) {
    headless().pointerDown(x, y);
}

void MrlDriver::release(double x, double y) {
    headless().pointerUp(x, y);
}

void MrlDriver::moveTo(double x, double y) {
    headless().pointerMove(x, y);
}

void MrlDriver::click(double x, double y) {
    press(x, y);
    // The frame in between lets code that polls the pointer once a frame see it down.
    step();
    release(x, y);
}

void MrlDriver::tap(double x, double y) {
    platform::HeadlessHost& h = headless();
    h.pointerDown(x, y);
    h.pointerUp(x, y);
    h.tap(x, y);
}

void MrlDriver::drag(double fromX, double fromY, double toX, double toY, int frames) {
    press(fromX, fromY);
    step();
    // Keeps at least one move, to the end point. From 0 to 100 in 4 frames the moves go to 25, 50,
    // 75 and 100.
    if (frames < 1) frames = 1;
    for (int i = 1; i <= frames; ++i) {
        moveTo(fromX + (toX - fromX) * i / frames, fromY + (toY - fromY) * i / frames);
        step();
    }
    release(toX, toY);
}

void MrlDriver::tapKey(const platform::Key& key) {
    keyDown(key);
    step();
    keyUp(key);
}

void MrlDriver::keyDown(const platform::Key& key) {
    headless().keyDown(key);
}

void MrlDriver::keyUp(const platform::Key& key) {
    headless().keyUp(key);
}

void MrlDriver::typeText(std::string_view text) {
    platform::HeadlessHost& h = headless();
    // The two strings pair up by index, so they must stay equal in length and order: '?' is found
    // at the place of '/'.
    static constexpr const char* SHIFTED = "!@#$%^&*()_+{}|:\"<>?~";
    static constexpr const char* PLAIN = "1234567890-=[]\\;',./`";
    for (char c : text) {
        // This also keeps out the zero character, which strchr below would match at the
        // terminator. Characters before a rejected one have already been typed.
        if (c < 32 || c > 126) throw std::invalid_argument("typeText: only printable ASCII can be typed");
        char plain = c;
        bool shift = c >= 'A' && c <= 'Z';
        if (const char* at = std::strchr(SHIFTED, c)) {
            plain = PLAIN[at - SHIFTED];
            shift = true;
        }
        const platform::Key key = platform::key::typing(plain);
        // SHIFT goes down before the key and up after it, so it is held for both key events.
        if (shift) h.keyDown(platform::key::SHIFT);
        h.keyDown(key, c);
        h.keyUp(key, c);
        if (shift) h.keyUp(platform::key::SHIFT);
    }
}

void MrlDriver::screenshot(const std::string& pngPath) {
    if (!headless().screenshot(pngPath)) throw std::runtime_error("could not write " + pngPath);
}

} // namespace mirel
