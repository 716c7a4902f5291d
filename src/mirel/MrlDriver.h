#pragma once

#include "platform/Host.h"
#include "platform/Key.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mirel {

// Drives a program on a headless host as a player would. Every helper
// delivers its input at once, between frames, each press, release and tap
// at its own position with no move before it (as a touch). On another
// host every helper throws std::logic_error.
class MrlDriver {
public:
    explicit MrlDriver(platform::Host& host) : _driven(host) {}

    // Frames: each advances the virtual clock by one frame and draws.
    void step(int frames = 1);
    // Steps until the virtual clock has moved on by at least the seconds;
    // returns the frames stepped.
    int stepSeconds(double seconds);
    // Steps until the condition holds, checked before every frame; throws
    // Timeout naming `what` when it still fails after maxFrames.
    // Returns the frames stepped.
    int stepUntil(const std::function<bool()>& condition, std::string_view what, int maxFrames = 300);

    // Pointer: press, release and move act at their own position, with no
    // motion before them (as a touch).
    void press(double x, double y);
    void release(double x, double y);
    void moveTo(double x, double y);
    // Press, one frame, release (the frame after is the caller's).
    void click(double x, double y);
    // A touch: press, release and the tap, between two frames.
    void tap(double x, double y);
    // Press at the start, one move per frame in `frames` even steps to the
    // end, release there.
    void drag(double fromX, double fromY, double toX, double toY, int frames = 10);

    // Keys: down, one frame, up; a key read by polling sees it pressed.
    void tapKey(const platform::Key& key);
    void keyDown(const platform::Key& key);
    void keyUp(const platform::Key& key);
    // Each character as its key's down and up with the character, between
    // two frames; capitals and shifted signs come with SHIFT held. Printable
    // ASCII only (std::invalid_argument otherwise).
    void typeText(std::string_view text);

    // Writes the last frame drawn to a PNG file; std::runtime_error when
    // it cannot.
    void screenshot(const std::string& pngPath);

    class Timeout : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

private:
    platform::HeadlessHost& headless();
    platform::Host& _driven;
};

} // namespace mirel
