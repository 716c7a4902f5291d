#pragma once

#include "mirel/MrlPoint.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class AudioClass;
class Bitmap;
class Stage;
} // namespace platform

namespace mirel {

class MrlGame;
class MrlState;
class MrlObject;
class MrlKeyboard;
class MrlMouse;
class MrlFade;
class MrlFlash;
class MrlQuake;
class MrlSound;
class MrlConsole;

// The off-screen bitmap types add no behaviour to the platform's bitmap.
using MrlGraphicsBMPData = platform::Bitmap;
using MrlGameBMPData = platform::Bitmap;

// The engine's static registry. The root fills it in its constructor and
// drives it every frame; tests fill the same fields directly.
class MrlGraphics {
public:
    static inline MrlGame* _game = nullptr;
    static inline int width = 0;
    static inline int height = 0;
    static inline bool smallScreen = true;
    static inline std::shared_ptr<MrlGraphicsBMPData> buffer;

    // Seconds of the current frame step, capped and scaled.
    static inline double elapsed = 0;
    static inline double maxElapsed = 0.033333;
    static inline double wayTooLong = 0.25;
    static inline double timeScale = 1;

    static inline int numUpdates = 0;
    static inline int numRenders = 0;
    static inline bool autoZSort = true;
    static inline bool autoVisible = true;
    static inline bool rebakeAll = false;
    static inline std::string _defaultFont = "system";

    // Camera offset in screen pixels, added to world positions.
    static inline MrlPoint scroll{0, 0};
    static inline MrlPoint _scrollTarget{0, 0};
    static inline std::weak_ptr<MrlObject> followTarget;
    static inline double followLerp = 1;
    static inline std::optional<MrlPoint> followLead;
    static inline std::optional<MrlPoint> followMin;
    static inline std::optional<MrlPoint> followMax;
    static inline std::optional<MrlPoint> followCenter;
    static inline bool _showBounds = false;

    // Filled by the root: the current screen and the stage it is shown on.
    static inline MrlState* _state = nullptr;
    static inline std::weak_ptr<platform::Stage> _stage;

    // Input devices and screen effects, made by setGameData.
    static inline std::shared_ptr<MrlKeyboard> keys;
    static inline std::shared_ptr<MrlMouse> mouse;
    static inline std::shared_ptr<MrlFlash> flash;
    static inline std::shared_ptr<MrlFade> fade;
    static inline std::shared_ptr<MrlQuake> quake;

    static void setGameData(MrlGame* root, int width, int height, int zoom);

    // The keyboard's step, then the pointer's with the current screen's last
    // pointer position and the camera scroll.
    static void updateInput();
    static void resetInput();
    // Moves the pointer (and the current screen's last pointer position) to
    // where a pointer event happened, without stepping the button: the root
    // does it first for every pointer event, so that whatever acts on a
    // press, release or tap reads the event's own position.
    static void pointerAt(double stageX, double stageY);

    static void follow(const std::shared_ptr<MrlObject>& target, double lerp = 1);
    static void doFollow();
    static void unfollow();
    static void followAdjust(double leadX = 0, double leadY = 0);
    static void followBounds(double minX = 0, double minY = 0, double maxX = 0, double maxY = 0,
                             bool updateWorld = true);
    // Nearest whole number (halves upward), odd results raised by one.
    static int makeEven(double value);

    static MrlState* getState() { return _state; }
    static std::shared_ptr<platform::Stage> getStage() { return _stage.lock(); }

    // Screen switches, carried out by the root (none without one).
    static std::shared_ptr<MrlState> setState(const std::shared_ptr<MrlState>& screen);
    static std::shared_ptr<MrlState> pushState(const std::shared_ptr<MrlState>& screen);
    static void popState();

    // The engine pause. justUnpaused is raised whenever the pause starts or
    // ends; the play screen clears it and ignores that pointer press.
    static inline bool _pause = false;
    static inline bool justUnpaused = false;
    static bool getPause() { return _pause; }
    static bool setPause(bool flag);
    static bool getGamePaused();
    static int getFramerate();
    static int getFrameratePaused();
    static int setFramerate(int fps);
    static int setFrameratePaused(int fps);

    static bool getShowBounds() { return _showBounds; }
    static bool setShowBounds(bool flag);

    // Sound registry. The master volume and mute are part of every sound's
    // output volume; the registry's own sounds take their frame step here.
    static inline bool _mute = false;
    static inline double _volume = 0.5;
    static inline std::shared_ptr<MrlSound> music;
    static inline std::vector<std::shared_ptr<MrlSound>> sounds;
    static void playMusic(const platform::AudioClass& soundClass, double volume = 1);
    static std::shared_ptr<MrlSound> play(const platform::AudioClass& soundClass, double volume = 1,
                                          bool looped = false);
    static std::shared_ptr<MrlSound> stream(const std::string& address, double volume = 1,
                                            bool looped = false);
    static bool getMute() { return _mute; }
    static bool setMute(bool flag);
    static int getMuteValue() { return _mute ? 0 : 1; }
    static double getVolume() { return _volume; }
    // Stores the value clamped to 0..1 and returns it as passed.
    static double setVolume(double value);
    // Destroys the music and listed sounds that do not survive (all of them
    // when asked) and lets go of them.
    static void destroySounds(bool all = false);
    static void changeSounds();
    static void updateSounds();
    // The engine pause's music hold: pause, and resume only while the music
    // switch is on.
    static void pauseSounds();
    static void playSounds();

    // The root's console, set by the root when it makes it; until then log
    // lines are dropped.
    static inline std::weak_ptr<MrlConsole> _console;
    static void log(const std::string& text);
    // A null text is logged as "ERROR: null object".
    static void log(const char* text);

    // Back to the start-up values of every engine static (test fixtures).
    static void resetStatics();
};

} // namespace mirel
