/*
 * Runs a game's main loop on a stage and manages its stack of screens. The constructor only
 * registers the game and waits; create() then builds the display parts, hooks up input, restores
 * the volume settings, opens the first screen and hands the frame event to update(). An update()
 * measures time, steps tweens, input and sounds, advances either the current screen with its
 * effects or the pause overlay, and ends in drawPhase(). switchState() and popState() change the
 * stack and park removed screens in _released until the step is over. The MrlGraphics functions at
 * the end forward to the registered game.
 */
#include "mirel/MrlGame.h"

#include "mirel/GraphicCache.h"
#include "mirel/MrlConsole.h"
#include "mirel/MrlFade.h"
#include "mirel/MrlFlash.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlMouse.h"
#include "mirel/MrlPause.h"
#include "mirel/MrlQuake.h"
#include "mirel/MrlSave.h"
#include "mirel/MrlTimer.h"
#include "mirel/MusicManager.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Key.h"
#include "platform/LocalStoreRecord.h"
#include "platform/ScratchList.h"
#include "platform/TextField.h"
#include "platform/Tweener.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mirel {

namespace {

// A bitmap shown at an opacity: the volume tray's bars.
class TrayBar : public platform::DisplayObject {
public:
    explicit TrayBar(platform::BitmapPtr b) : bitmap(std::move(b)) {}
    platform::BitmapPtr bitmap;
    double alpha = 1;
    void paint(platform::Bitmap& target, const platform::Matrix& parent) override {
        if (!visible || !bitmap || alpha <= 0) return;
        // Scaling comes before the translation, so x and y stay in the parent's units; the other
        // order would scale the position as well.
        platform::Matrix m;
        m.scale(scaleX, scaleY);
        m.translate(x, y);
        m.concat(parent);
        platform::ColorTransform ct;
        ct.alphaMultiplier = alpha;
        target.draw(*bitmap, m, &ct);
    }
};

} // namespace

MrlGame::MrlGame(int w, int h, MrlStateClass firstState, int zoom, const std::string& fontName,
                 std::shared_ptr<platform::Stage> stage) {
    _zoom = zoom;
    MrlState::bgColor = 0xFF000000;
    // Registers the game before the frame rates are set: setFramerate() and setFrameratePaused()
    // store nothing while MrlGraphics has no game.
    MrlGraphics::setGameData(this, w, h, zoom);
    MrlTimer::setGameData(this);
    MrlGraphics::setFramerate(30);
    MrlGraphics::setFrameratePaused(10);
    _defaultFont = fontName.empty() ? "system" : fontName;
    MrlGraphics::_defaultFont = _defaultFont;
    _elapsed = 0;
    _total = 0;
    _iState = std::move(firstState);

    if (!stage) {
        if (platform::Host* host = platform::Host::current()) stage = host->stagePtr();
    }
    // Held weakly, so the game does not keep the stage alive; each later use locks it first.
    _stage = stage;
    // The stage's frame event stands for the root's own until start-up.
    _createListener.Type = platform::events::ENTER_FRAME;
    _createListener.Listener = makeHandler([this](platform::Event& e) { create(e); });
    _createListener.registerOn(stage);
}

MrlGame::~MrlGame() {
    // The handlers capture this, so none may stay registered once the game is gone.
    _createListener.unregister();
    for (auto& r : _focusListeners)
        r.unregister();
    for (auto& r : eventListeners)
        r.unregister();
    // Cleared only while they still point here, so destroying an old game leaves a newer one
    // registered.
    if (MrlGraphics::_game == this) MrlGraphics::_game = nullptr;
    if (MrlTimer::_game == this) MrlTimer::_game = nullptr;
}

// Climbs to the topmost parent and compares it with the stage, so being nested inside other
// containers counts as well.
bool MrlGame::onStage() const {
    auto stage = _stage.lock();
    if (!stage) return false;
    const platform::DisplayObject* node = this;
    while (node->parent())
        node = node->parent();
    return node == stage.get();
}

void MrlGame::create(platform::Event&) {
    // Runs on each frame event until the root hangs on the stage; _started then blocks a second
    // start-up.
    if (_started || !onStage()) return;
    _started = true;
    auto stage = _stage.lock();
    MrlGraphics::_stage = stage;
    stage->frameRate = framerate;

    _screen = std::make_shared<platform::DisplayContainer>();
    addChild(_screen);

    auto buffer = platform::Bitmap::create(MrlGraphics::width, MrlGraphics::height, false, MrlState::bgColor);
    _bufferDisplay = std::make_shared<platform::BitmapDisplay>(buffer);
    // The bitmap keeps the game's own resolution and is enlarged only for display: at a zoom of 2,
    // one of its pixels covers a 2 by 2 square.
    _bufferDisplay->scaleX = _bufferDisplay->scaleY = _zoom;
    _screen->addChild(_bufferDisplay);
    MrlGraphics::buffer = buffer;

    console = std::make_shared<MrlConsole>(0, 0, _zoom, _defaultFont);
    addChild(console);
    MrlGraphics::_console = console;

    auto keys = MrlGraphics::keys;
    auto mouse = MrlGraphics::mouse;
    auto on = [this](const char* type, platform::Listener fn) {
        _addEventListener(type, makeHandler(std::move(fn)));
    };
    on(platform::events::KEY_DOWN, [keys](platform::Event& e) {
        if (keys) keys->handleKeyDown(e);
    });
    on(platform::events::KEY_UP, [this](platform::Event& e) { onKeyUp(e); });
    on(platform::events::MOUSE_DOWN, [mouse](platform::Event& e) {
        if (mouse) mouse->handleMouseDown(e);
    });
    on(platform::events::MOUSE_UP, [mouse](platform::Event& e) {
        if (mouse) mouse->handleMouseUp(e);
    });
    // Leaving the window counts as letting go of the button.
    on(platform::events::MOUSE_OUT, [mouse](platform::Event& e) {
        if (mouse) mouse->handleMouseUp(e);
    });
    on(platform::events::MOUSE_OVER, [mouse](platform::Event& e) {
        if (mouse) mouse->handleMouseOver(e);
    });

    // Before every other listener, capture phase included.
    for (const char* type :
         {platform::events::MOUSE_MOVE, platform::events::MOUSE_DOWN, platform::events::MOUSE_UP,
          platform::events::RIGHT_MOUSE_DOWN, platform::events::TAP})
        _addEventListener(type,
                          makeHandler([](platform::Event& e) { MrlGraphics::pointerAt(e.stageX, e.stageY); }),
                          true, std::numeric_limits<int>::max());

    buildSoundTray();
    addChild(_soundTray);

    // Focus loss and the close request (window close, SIGTERM, SIGHUP) both
    // deactivate the application; the game saves on the latter.
    auto focus = [this, &stage](const char* type, void (MrlGame::*method)(platform::Event&)) {
        // Kept apart from eventListeners, so _clearEventListeners() drops the input and frame
        // handlers but leaves these; destroy() and the destructor unregister them.
        MrlListenerRecord::add(_focusListeners, stage, type,
                               makeHandler([this, method](platform::Event& e) { (this->*method)(e); }), false,
                               0, true);
    };
    focus(platform::events::DEACTIVATE, &MrlGame::onFocusLost);
    focus(platform::events::FOCUS_OUT, &MrlGame::onFocusLost);
    focus(platform::events::ACTIVATE, &MrlGame::onFocus);
    focus(platform::events::FOCUS_IN, &MrlGame::onFocus);

    // Restored before the first screen is made, so that screen starts under the stored volume. The
    // "sound" record marks a slot that writeSettings() has filled; without it the current settings
    // stand, as they do for a single missing value.
    MrlSave slot;
    if (slot.bind(SETTINGS_SLOT) && slot.read<platform::LocalStoreRecord>("sound")) {
        if (auto volume = slot.read<double>("volume")) MrlGraphics::setVolume(*volume);
        if (auto mute = slot.read<bool>("mute")) MrlGraphics::setMute(*mute);
    }

    MrlStatePtr first = _iState ? _iState() : nullptr;
    if (first)
        switchState(first);
    else
        MrlGraphics::log("MrlGame: the first screen could not be made");

    if (!MrlState::screen) {
        MrlState::screen = std::make_shared<MrlSprite>();
        MrlState::screen->origin = MrlPoint(0, 0);
        MrlState::screen->exists = false;
    }
    // Bound on each start-up, because the sprite is static and may be left from an earlier game
    // with another bitmap.
    MrlState::screen->unsafeBind(buffer);

    // Added last, so update() meets a finished set-up; from here on the frame event drives the
    // loop instead of create().
    _addEventListener(platform::events::ENTER_FRAME, makeHandler([this](platform::Event& e) { update(e); }));
    _createListener.unregister();
}

void MrlGame::buildSoundTray() {
    _soundTray = std::make_shared<platform::DisplayContainer>();
    _soundTray->scaleX = _soundTray->scaleY = 2;
    // Hidden, yet at y 0 with an expired timer: stepSoundTray() slides it off unseen in the first
    // steps and writes the settings when it arrives.
    _soundTray->visible = false;
    _soundTray->y = 0;
    // Centres the tray: 80 wide at scale 2 is 160 stage pixels, half of which is subtracted. With
    // a width of 320 and a zoom of 2 the centre is 320, so the tray spans 240 to 400.
    _soundTray->x = (_gameXOffset + MrlGraphics::width / 2) * _zoom - 80;

    auto back = platform::Bitmap::create(80, 30, true, 0x7F000000);
    _soundTray->addChild(std::make_shared<platform::BitmapDisplay>(back));

    auto label = std::make_shared<platform::TextField>(80, 30);
    platform::TextFormat f;
    f.font = "system";
    f.size = 8;
    f.color = 0xFFFFFF;
    f.align = platform::TextAlign::CENTER;
    label->setFormat(f);
    label->setMultiline(true);
    label->setWordWrap(true);
    label->setText("VOLUME");
    label->y = 16;
    _soundTray->addChild(label);

    _soundTrayBars.clear();
    _barDisplays.clear();
    for (int i = 0; i < 10; ++i) {
        auto bar = platform::Bitmap::create(4, i + 1, false, 0xFFFFFFFF);
        auto shown = std::make_shared<TrayBar>(bar);
        shown->x = 10 + 6 * i;
        // Bar i is i + 1 high, so all bars end on the same line: bar 0 runs from 14 to 15, bar 9
        // from 5 to 15.
        shown->y = 14 - i;
        _soundTrayBars.push_back(bar);
        _barDisplays.push_back(shown);
        _soundTray->addChild(shown);
    }
}

double MrlGame::barAlpha(int bar) const {
    if (bar < 0 || bar >= static_cast<int>(_barDisplays.size())) return 0;
    // The cast holds because buildSoundTray() fills the list with TrayBar objects only; the header
    // knows them just as display objects.
    return static_cast<const TrayBar&>(*_barDisplays[static_cast<size_t>(bar)]).alpha;
}

void MrlGame::update(platform::Event&) {
    const int64_t reading = platform::Clock::getTimer();
    // Tweens run on the clock itself, skipped frames included.
    platform::Tweener::shared().update(reading);
    // On the first step _total is still 0, so delta is the whole clock reading; the skip or the
    // cap below absorbs a large value.
    const int64_t delta = reading - _total;
    if (console) console->mtrTotal.add(static_cast<double>(delta));
    // Stored before the skip below can return, or the lost time would be counted again in the next
    // step.
    _total = reading;

    _elapsed = delta / 1000.0;
    MrlGraphics::elapsed = _elapsed;
    noTurnTaking = false;
    if (MrlGraphics::elapsed > MrlGraphics::maxElapsed) {
        if (MrlGraphics::elapsed > MrlGraphics::wayTooLong) {
            // Lost time is not made up: nothing moves or draws this frame.
            noTurnTaking = true;
            return;
        }
        // Limits how far one step can move things. If maxElapsed were 0.1 and timeScale 0.5, a
        // frame of 0.25 s that is not skipped would advance the game by 0.05 s, while _elapsed
        // keeps the 0.25.
        MrlGraphics::elapsed = MrlGraphics::maxElapsed;
    }
    tookATurn = false;
    MrlGraphics::elapsed *= MrlGraphics::timeScale;
    // Added before the pause test, so this total also grows while the game is paused.
    MrlTimer::_total += MrlGraphics::elapsed;

    platform::setRenderQuality(platform::Quality::MEDIUM);
    stepSoundTray();
    if (console && console->visible) console->update();
    MrlGraphics::numUpdates = 0;
    MrlObject::_refreshBounds = false;
    // Input is brought up to date before the screen or the overlay updates, so both act on this
    // step's state.
    MrlGraphics::updateInput();
    MrlGraphics::updateSounds();

    if (paused) {
        if (pause) pause->update();
    } else {
        // Following comes before the screen's update, so it works from the positions the previous
        // step left.
        MrlGraphics::doFollow();
        // Held so that a switch inside the update cannot free it mid-call.
        if (MrlStatePtr current = state) current->update();
        if (MrlGraphics::flash && MrlGraphics::flash->exists) MrlGraphics::flash->update();
        if (MrlGraphics::fade && MrlGraphics::fade->exists) MrlGraphics::fade->update();
        if (MrlGraphics::quake) {
            MrlGraphics::quake->update();
            // Only the container of the screens shakes; the console and the volume tray are
            // children of the root and stay still.
            if (_screen) {
                _screen->x = MrlGraphics::quake->x;
                _screen->y = MrlGraphics::quake->y;
            }
        }
    }
    if (console) console->mtrUpdate.add(static_cast<double>(platform::Clock::getTimer() - reading));

    drawPhase();
    // Emptied before the count below, so screens let go in this step no longer hold their pictures
    // when releaseIdle() runs. A skipped frame returns earlier and keeps them until the next full
    // step.
    _released.clear();
    // Once a second: the pictures of screens gone (the title's, the
    // stories') give back their memory until they are shown again.
    if (++_framesSinceRelease >= std::max(1, framerate)) {
        _framesSinceRelease = 0;
        GraphicCache::releaseIdle();
    }
}

void MrlGame::drawPhase() {
    const int64_t start = platform::Clock::getTimer();
    MrlStatePtr current = state;
    if (current) {
        current->preProcess();
    } else if (MrlGraphics::buffer) {
        // With no screen left to prepare the bitmap, it is cleared here; otherwise the last
        // picture would stay visible.
        MrlGraphics::buffer->fill(MrlState::bgColor);
        MrlGraphics::numRenders = 0;
    }

    if (current && stateStack.size() > 1) {
        // A copy: a screen's render may not change the stack under the walk.
        thread_local platform::ScratchList<MrlStatePtr> scratch;
        auto lease = scratch.take();
        auto& stack = lease.items();
        stack.assign(stateStack.begin(), stateStack.end());
        // Searches from the top for the highest screen that blocks rendering below it; with none,
        // from stays 0. In a stack of four where index 1 blocks, 1 and 2 are drawn here, 3 by the
        // later render() call, and 0 not at all.
        size_t from = 0;
        for (size_t i = stack.size(); i-- > 0;) {
            if (stack[i]->stackBlockRender) {
                from = i;
                break;
            }
        }
        // A stackId is the screen's index in the stack, so the two are equal when the top screen
        // itself blocks, or stands alone in what is to be drawn.
        if (static_cast<int>(from) != current->stackId) {
            for (size_t i = from; i + 1 < stack.size(); ++i)
                stack[i]->render();
        }
    }

    platform::setRenderQuality(platform::Quality::LOW);
    if (current) current->render();
    // Flash and fade cover the screens but lie under the pause overlay, and postProcess() runs
    // after them, so it works on the picture with both included.
    if (MrlGraphics::flash && MrlGraphics::flash->exists) MrlGraphics::flash->render();
    if (MrlGraphics::fade && MrlGraphics::fade->exists) MrlGraphics::fade->render();
    if (current) current->postProcess();
    if (paused && pause) pause->render();

    if (console) console->mtrRender.add(static_cast<double>(platform::Clock::getTimer() - start));
    // Reset only after the whole draw, so that everything rendered in one phase sees the same
    // flag.
    MrlGraphics::rebakeAll = false;
}

void MrlGame::stepSoundTray() {
    if (!_soundTray) return;
    if (_soundTrayTimer > 0) {
        _soundTrayTimer -= _elapsed;
        return;
    }
    // Uses the measured time, so timeScale does not slow the tray. At a height of 240 it moves 480
    // stage pixels per second and covers its 92 in about 0.19 s. Once past the limit this branch
    // is closed, so one slide writes the settings once, however many key presses led up to it.
    if (_soundTray->y > -TRAY_HEIGHT) {
        _soundTray->y -= _elapsed * MrlGraphics::height * 2;
        if (_soundTray->y <= -TRAY_HEIGHT) {
            _soundTray->visible = false;
            writeSettings();
        }
    }
}

void MrlGame::writeSettings() {
    MrlSave slot;
    if (!slot.bind(SETTINGS_SLOT)) return;
    platform::LocalStoreRecord* data = slot.data();
    if (!data) return;
    // Creates the marker that create() looks for, and only when it is absent, so an existing
    // record keeps its contents.
    if (!slot.read<platform::LocalStoreRecord>("sound"))
        data->setRecord("sound", platform::LocalStoreRecord{});
    data->setBool("mute", MrlGraphics::getMute());
    data->setNumber("volume", MrlGraphics::getVolume());
    slot.forceSave();
}

void MrlGame::showSoundTray(bool) {
    if (!_soundTray) return;
    _soundTrayTimer = 1;
    _soundTray->y = _gameYOffset * _zoom;
    _soundTray->visible = true;
    // Rounded rather than cut off: repeated steps of 0.1 can leave a volume like 0.7999999, which
    // should light 8 bars, not 7. Muted lights none, leaving all ten at half opacity.
    const int lit = MrlGraphics::getMute() ? 0 : static_cast<int>(std::lround(MrlGraphics::getVolume() * 10));
    for (size_t i = 0; i < _barDisplays.size(); ++i)
        static_cast<TrayBar&>(*_barDisplays[i]).alpha = static_cast<int>(i) < lit ? 1 : 0.5;
}

MrlStatePtr MrlGame::switchState(const MrlStatePtr& newState, bool push) {
    if (!newState) return newState;
    MrlStatePtr previous = state;
    if (_screen) _screen->addChild(newState);
    // The new screen becomes current before the old ones are destroyed, so code run by their
    // destroy() already finds it in MrlGraphics.
    state = newState;
    MrlGraphics::_state = newState.get();

    if (!previous) {
        engineReset();
        newState->stackId = 0;
        stateStack.push_back(newState);
    } else if (!push) {
        while (!stateStack.empty()) {
            MrlStatePtr top = stateStack.back();
            stateStack.pop_back();
            top->destroy();
            // Setting a screen that is already on the stack starts it anew;
            // it stays shown, having just been added on top.
            if (top == newState) continue;
            if (_screen) _screen->removeChild(top);
            _released.push_back(top);
        }
        // Covers a current screen that was not on the stack; one that was has been destroyed by
        // the loop above and is skipped.
        if (previous != newState && !previous->destroyed) {
            previous->destroy();
            if (_screen) _screen->removeChild(previous);
            _released.push_back(previous);
        }
        engineReset();
        newState->stackId = 0;
        stateStack.push_back(newState);
    } else {
        // Taken before the push, so it equals the index the screen is about to get. The covered
        // screen is marked as stacked, not destroyed, and popState() can bring it back.
        newState->stackId = static_cast<int>(stateStack.size());
        if (!stateStack.empty()) stateStack.back()->setIsStacked(true);
        stateStack.push_back(newState);
        engineReset();
    }

    newState->scaleX = newState->scaleY = _zoom;
    platform::setRenderQuality(platform::Quality::HIGH);
    // Runs after engineReset(), which would otherwise stop a fade, flash or sound that the new
    // screen starts while being created.
    newState->create();
    newState->setIsStacked(false);
    return newState;
}

void MrlGame::popState() {
    if (stateStack.empty()) return;
    MrlStatePtr top = stateStack.back();
    stateStack.pop_back();
    top->destroy();
    if (_screen) _screen->removeChild(top);
    _released.push_back(top);
    // The uncovered screen resumes as it was: it is marked as no longer stacked, but create() is
    // not called again.
    state = stateStack.empty() ? nullptr : stateStack.back();
    MrlGraphics::_state = state.get();
    engineReset();
    if (state) state->setIsStacked(false);
}

// Clears what belongs to the screen being left, on a replacement, a push and a pop alike, so that
// no follow target, held key, effect or quake offset carries over into the next one.
void MrlGame::engineReset() {
    MrlGraphics::unfollow();
    MrlGraphics::resetInput();
    MrlGraphics::destroySounds();
    if (MrlGraphics::flash) MrlGraphics::flash->stop();
    if (MrlGraphics::fade) MrlGraphics::fade->stop();
    if (MrlGraphics::quake) MrlGraphics::quake->stop();
    if (_screen) _screen->x = _screen->y = 0;
}

void MrlGame::onKeyUp(platform::Event& e) {
    if (useDefaultHotKeys) {
        // These keys end here and are not passed on to the keyboard object. Changing the volume
        // also lifts the mute, so the new level can be heard.
        switch (e.keyCode) {
        case platform::key::NUMPAD_0.code:
            MrlGraphics::setMute(!MrlGraphics::getMute());
            showSoundTray();
            return;
        case platform::key::PLUS.code:
            MrlGraphics::setMute(false);
            MrlGraphics::setVolume(MrlGraphics::getVolume() + 0.1);
            showSoundTray();
            return;
        case platform::key::MINUS.code:
            MrlGraphics::setMute(false);
            MrlGraphics::setVolume(MrlGraphics::getVolume() - 0.1);
            showSoundTray();
            return;
        default:
            break;
        }
    }
    if (MrlGraphics::keys) MrlGraphics::keys->handleKeyUp(e);
}

// Listens to both DEACTIVATE and FOCUS_OUT, so it may run twice for one loss; an override of
// stopPlayerActing() must tolerate that. The frame loop itself goes on.
void MrlGame::onFocusLost(platform::Event&) {
    if (!_autoPause) return;
    MusicManager::pause();
    if (state && stopPlayerActing(*state) && MrlGraphics::keys) MrlGraphics::keys->reset();
}

void MrlGame::onFocus(platform::Event&) {
    if (_autoPause && MrlState::musicOn) MusicManager::resume();
}

void MrlGame::pauseGame() {
    if (x != 0 || y != 0) x = y = 0;
    auto stage = _stage.lock();
    if (stage) stage->cursorVisible = true;
    paused = true;
    if (!pause) pause = std::make_shared<MrlPause>();
    if (stage) stage->frameRate = frameratePaused;
    // update() steps the tweens before it looks at paused, so they have to be halted explicitly.
    platform::Tweener::shared().pauseAll();
}

void MrlGame::unpauseGame() {
    auto stage = _stage.lock();
    if (stage) stage->cursorVisible = false;
    // Drops the input gathered while the overlay was up, so it does not act on the resumed screen.
    MrlGraphics::resetInput();
    paused = false;
    if (stage) stage->frameRate = framerate;
    platform::Tweener::shared().resumeAll();
}

void MrlGame::_addEventListener(const std::string& type, const MrlHandler& listener, bool useCapture,
                                int priority, bool weak) {
    MrlListenerRecord::add(eventListeners, _stage.lock(), type, listener, useCapture, priority, weak);
}

void MrlGame::_removeEventListener(const std::string& type, const MrlHandler& listener) {
    MrlListenerRecord::remove(eventListeners, type, listener);
}

void MrlGame::_clearEventListeners() {
    MrlListenerRecord::clear(eventListeners);
}

// Detaches the game without destroying the screens still on the stack. It also works before
// start-up: the display parts are then null and skipped, and unregistering the start listener
// keeps create() from running later.
void MrlGame::destroy() {
    _clearEventListeners();
    _createListener.unregister();
    MrlGraphics::buffer.reset();
    if (_bufferDisplay) _bufferDisplay->bitmap.reset();
    if (_soundTray) removeChild(_soundTray);
    if (_screen) removeChild(_screen);
    if (console) removeChild(console);
    for (auto& r : _focusListeners)
        r.unregister();
    _focusListeners.clear();
}

void MrlGame::resetStatics() {
    tookATurn = false;
    noTurnTaking = false;
}

} // namespace mirel

namespace mirel {

// The registry's switches, pause and frame rates act on the root.

MrlStatePtr MrlGraphics::setState(const MrlStatePtr& screen) {
    return _game ? _game->switchState(screen, false) : screen;
}

MrlStatePtr MrlGraphics::pushState(const MrlStatePtr& screen) {
    return _game ? _game->switchState(screen, true) : screen;
}

void MrlGraphics::popState() {
    if (_game) _game->popState();
}

bool MrlGraphics::setPause(bool flag) {
    // Asking for the state already in force changes nothing. Callers should pause through here
    // rather than through pauseGame(), which leaves the sounds and _pause alone. _pause changes
    // last, so the calls inside still see the old value.
    if (flag != _pause) {
        if (flag) {
            justUnpaused = true;
            if (mouse) mouse->reset();
            if (_game) _game->pauseGame();
            pauseSounds();
        } else {
            if (mouse) mouse->reset();
            justUnpaused = true;
            if (_game) _game->unpauseGame();
            playSounds();
        }
    }
    _pause = flag;
    return flag;
}

bool MrlGraphics::getGamePaused() {
    return _game && _game->paused;
}

int MrlGraphics::getFramerate() {
    return _game ? _game->framerate : 30;
}

int MrlGraphics::getFrameratePaused() {
    return _game ? _game->frameratePaused : 10;
}

int MrlGraphics::setFramerate(int fps) {
    if (!_game) return fps;
    _game->framerate = fps;
    // The stage takes the rate at once only in a started, unpaused game; otherwise it is just
    // stored, and create() or unpauseGame() applies it.
    if (!_game->paused && _game->started()) {
        if (auto stage = getStage()) stage->frameRate = fps;
    }
    return fps;
}

int MrlGraphics::setFrameratePaused(int fps) {
    // Takes effect at the next pauseGame(); a pause already running keeps its rate.
    if (_game) _game->frameratePaused = fps;
    return fps;
}

} // namespace mirel
