#pragma once

#include "mirel/MrlGraphics.h"
#include "mirel/MrlGroup.h"
#include "mirel/MrlListenerRecord.h"
#include "mirel/MrlState.h"
#include "platform/Bitmap.h"
#include "platform/Display.h"
#include "platform/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mirel {

class MrlConsole;

// Makes a new screen of one class.
using MrlStateClass = std::function<std::shared_ptr<MrlState>()>;

// The engine's application root: owns the screen bitmap and the screen
// stack, runs the frame loop (update phase, then draw phase) on the stage's
// frame event, feeds keyboard and pointer, pauses music while the
// application is inactive, and keeps the engine's volume settings in the
// local-store slot "vorngame". Add it to the stage; start-up runs on the
// first frame event at which it is there.
class MrlGame : public platform::DisplayContainer {
public:
    // Set by the play screen when the hero's turn passes; cleared near the
    // start of every update phase that is not skipped.
    static inline bool tookATurn = false;
    // True from a skipped (too long) frame until the next frame event.
    static inline bool noTurnTaking = false;

    static constexpr const char* SETTINGS_SLOT = "vorngame";
    // The tray's on-screen height in stage pixels (46 tray pixels at scale 2).
    static constexpr int TRAY_HEIGHT = 92;

    // Bottom first; the last entry is the current screen.
    std::vector<MrlStatePtr> stateStack;
    MrlStatePtr state;
    // The overlay shown while the engine is paused: an application's own, or
    // the engine's MrlPause, made when the engine first pauses without one
    // (its texts would otherwise be laid out at every start, for nothing
    // where the application puts its own).
    MrlGroupPtr pause;
    bool paused = false;
    bool useDefaultHotKeys = true;
    int framerate = 30;
    int frameratePaused = 10;
    std::shared_ptr<MrlConsole> console;
    std::vector<MrlListenerRecord> eventListeners;

    int _zoom = 1;
    std::string _defaultFont;
    MrlStateClass _iState;
    std::shared_ptr<platform::DisplayContainer> _screen;
    // Seconds, measured and uncapped.
    double _elapsed = 0;
    // Clock reading (ms) at the last frame step.
    int64_t _total = 0;
    std::shared_ptr<platform::DisplayContainer> _soundTray;
    std::vector<std::shared_ptr<MrlGameBMPData>> _soundTrayBars;
    // Seconds the tray stays before it slides away; 0 or less: expired.
    double _soundTrayTimer = 0;
    int _gameXOffset = 0;
    int _gameYOffset = 0;
    bool _autoPause = true;

    // The stage defaults to the running host's. A font name of "system" (or
    // any name the program does not carry) draws in one of its own fonts.
    MrlGame(int width, int height, MrlStateClass firstState, int zoom = 1,
            const std::string& fontName = "system", std::shared_ptr<platform::Stage> stage = nullptr);
    ~MrlGame() override;
    MrlGame(const MrlGame&) = delete;
    MrlGame& operator=(const MrlGame&) = delete;

    void create(platform::Event& event);
    void update(platform::Event& event);

    MrlStatePtr switchState(const MrlStatePtr& newState, bool push = false);
    // Popping the last screen leaves the loop running without one: it then
    // only clears the screen bitmap until a screen is set again.
    void popState();

    void onKeyUp(platform::Event& event);
    void onFocusLost(platform::Event& event);
    void onFocus(platform::Event& event);
    void showSoundTray(bool silent = false);
    void pauseGame();
    void unpauseGame();

    void _addEventListener(const std::string& type, const MrlHandler& listener, bool useCapture = false,
                           int priority = 0, bool weak = true);
    void _removeEventListener(const std::string& type, const MrlHandler& listener);
    void _clearEventListeners();

    void destroy();
    static void disableEsc() {}

    bool started() const { return _started; }
    // The tray's bars in their current opacity, shortest first.
    double barAlpha(int bar) const;

    // Back to the start-up values of the statics (test fixtures).
    static void resetStatics();

protected:
    // Called on focus loss with the current screen: the game's root stops
    // its play screen's hero from acting and answers true for that screen,
    // upon which every key is released. The engine knows no play screen.
    virtual bool stopPlayerActing(MrlState& /*current*/) { return false; }

private:
    bool onStage() const;
    void buildSoundTray();
    void stepSoundTray();
    void writeSettings();
    void engineReset();
    void drawPhase();

    std::weak_ptr<platform::Stage> _stage;
    bool _started = false;
    std::shared_ptr<platform::BitmapDisplay> _bufferDisplay;
    std::vector<std::shared_ptr<platform::DisplayObject>> _barDisplays;
    std::vector<MrlListenerRecord> _focusListeners;
    MrlListenerRecord _createListener;
    // Screens taken off the stack, kept until the end of the frame step:
    // one may be switched away from inside its own update or handler.
    std::vector<MrlStatePtr> _released;
    // Frames since the bitmap store last gave back the memory of pictures
    // nothing shows.
    int _framesSinceRelease = 0;
};

using MrlGamePtr = std::shared_ptr<MrlGame>;

} // namespace mirel
