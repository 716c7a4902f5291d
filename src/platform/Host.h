#pragma once

#include "platform/Display.h"
#include "platform/Key.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// Runs the stage: delivers input, lifecycle and frame events on the one main
// thread and shows the frames. The program asks the host to quit through
// Host::current()->quit().
class Host {
public:
    virtual ~Host() = default;
    Stage& stage() { return *_stage; }
    std::shared_ptr<Stage> stagePtr() { return _stage; }
    virtual void quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    // The running host, or null.
    static Host* current();
    // Forgets the running host and the clock it set (test fixtures).
    static void resetStatics();

protected:
    explicit Host(int width, int height);
    // Derived destructors call this so current() never names a dead host.
    void release();
    // The frame's update: what the sound did since the last frame, then the
    // frame event.
    void enterFrame();
    std::shared_ptr<Stage> _stage;
    bool _quitRequested = false;
};

// A window of the stage scaled x2 (resizable: nearest neighbour, aspect kept,
// aligned to the top), 30 frames per second on the real clock.
class SdlHost : public Host {
public:
    SdlHost(int width, int height, const std::string& title, int windowScale = 2);
    ~SdlHost() override;
    // Runs until quit; returns the process exit code.
    int run();

    // Where the stage lies in a window of the given size: scaled by the
    // largest factor that fits, centred across, at the top.
    struct Letterbox {
        double x, y, scale;
    };
    static Letterbox letterbox(int windowW, int windowH, int stageW, int stageH);

    // A touch released within this time and distance (stage pixels) of its
    // press is also a tap.
    static constexpr int64_t TAP_MAX_MS = 300;
    static constexpr double TAP_MAX_DISTANCE = 10;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// No window: a virtual clock advanced by exactly one frame per step; events
// are scripted between frames; the stage bitmap can be written to PNG.
class HeadlessHost : public Host {
public:
    HeadlessHost(int width = 480, int height = 320);
    ~HeadlessHost() override;
    // Advances the clock by one frame, dispatches the frame event and renders
    // the stage. Frame n (counted from 0) lasts floor((n + 1) * 1000 / rate)
    // - floor(n * 1000 / rate) ms, so at 30 frames per second the steps are
    // 33, 33, 34, ... and every 30 frames add up to exactly 1000 ms.
    void step(int frames = 1);
    int64_t frameCount() const { return _frames; }
    int64_t now() const { return _now; }
    void advanceClock(int64_t ms) { _now += ms; }
    // Scripted input, delivered at once (between frames). A key types its
    // own unshifted character unless told another.
    void keyDown(const Key& key);
    void keyDown(const Key& key, int charCode);
    void keyUp(const Key& key);
    void keyUp(const Key& key, int charCode);
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void pointerMove(double x, double y);
    void pointerOut();
    void tap(double x, double y);
    void pointerOver(double x, double y);
    void rightPointerDown(double x, double y);
    void focusOut();
    void focusIn();
    void activate();
    void deactivate();
    bool screenshot(const std::string& pngPath);

private:
    void signal(const char* type);
    void key(const char* type, int keyCode, int charCode);
    void pointer(const char* type, double x, double y, bool withCapture = true);
    int64_t _now = 0;
    int64_t _frames = 0;
    // Rate the frame count was measured at; a rate change restarts the count.
    int _rate = 0;
    bool _buttonDown = false;
};

} // namespace platform
