/*
 * Runs the engine-wide registry: it makes the input devices and effects, feeds pointer positions
 * to the mouse, moves the camera and plays pooled sounds. The camera offset ties these together,
 * since following an object writes it and the pointer steps pass it to the mouse. setGameData has
 * to run before the devices are used, and the screen size must be set before a follow or its
 * bounds are worked out from it. Sounds go through a list whose idle entries are reused, with the
 * music held apart.
 */
#include "mirel/MrlGraphics.h"

#include "mirel/GraphicCache.h"
#include "mirel/MrlConsole.h"
#include "mirel/MrlFade.h"
#include "mirel/MrlFlash.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlLog.h"
#include "mirel/MrlMouse.h"
#include "mirel/MrlObject.h"
#include "mirel/MrlQuake.h"
#include "mirel/MrlSound.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlState.h"
#include "mirel/MrlTimer.h"
#include "mirel/MrlUtil.h"
#include "mirel/MusicManager.h"
#include "mirel/SoundEffectsManager.h"

#include <algorithm>
#include <cmath>

namespace mirel {

void MrlGraphics::setGameData(MrlGame* root, int w, int h, int zoom) {
    _game = root;
    width = w;
    height = h;
    smallScreen = true;
    unfollow();
    timeScale = 1;
    maxElapsed = 0.033333;
    wayTooLong = 0.25;
    elapsed = 0;
    _showBounds = false;
    MrlObject::_refreshBounds = false;
    keys = std::make_shared<MrlKeyboard>();
    mouse = std::make_shared<MrlMouse>();
    flash = std::make_shared<MrlFlash>();
    quake = std::make_shared<MrlQuake>(zoom);
    fade = std::make_shared<MrlFade>();
    _mute = false;
    _volume = 0.5;
    music.reset();
    sounds.clear();
}

void MrlGraphics::updateInput() {
    if (keys) keys->update();
    if (!mouse) return;
    // With no current screen the mouse gets its own last position back, so it is still stepped
    // with the present scroll.
    int sx = mouse->screenX, sy = mouse->screenY;
    if (_state) {
        sx = MrlUtil::floor(_state->touchX);
        sy = MrlUtil::floor(_state->touchY);
    }
    mouse->update(sx, sy, scroll.x, scroll.y);
}

void MrlGraphics::pointerAt(double stageX, double stageY) {
    if (_state) _state->updateTouchLocation(stageX, stageY);
    if (!mouse) return;
    // Read only after updateTouchLocation has run, so that the mouse is placed at this event's
    // position and not the one before. Without a screen, raw stage positions are cut to whole
    // numbers, and those at 6000 or beyond on either axis are ignored.
    if (_state)
        mouse->place(MrlUtil::floor(_state->touchX), MrlUtil::floor(_state->touchY), scroll.x, scroll.y);
    else if (stageX < 6000 && stageY < 6000)
        mouse->place(static_cast<int>(stageX), static_cast<int>(stageY), scroll.x, scroll.y);
}

void MrlGraphics::resetInput() {
    if (keys) keys->reset();
    if (mouse) mouse->reset();
}

// Cuts before and after halving, so the result is whole: 33.7 becomes 33, then 16.
static double halfFloor(double size) {
    return std::floor(std::floor(size) / 2);
}

// Jumps straight to the target, which must not be null. On a screen 320 wide, a target 16 wide at
// x 100 gives a scroll of 160 - 100 - 8 = 52. Only a weak reference is kept: once the target is
// gone, doFollow leaves the scroll where it was.
void MrlGraphics::follow(const std::shared_ptr<MrlObject>& target, double lerp) {
    followTarget = target;
    followLerp = lerp;
    _scrollTarget.x = std::floor(width / 2.0) - target->x - halfFloor(target->width);
    _scrollTarget.y = std::floor(height / 2.0) - target->y - halfFloor(target->height);
    scroll = _scrollTarget;
    // A centre set earlier is kept, and the doFollow below then starts towards it.
    if (!followCenter) followCenter = MrlPoint(std::floor(width / 2.0), std::floor(height / 2.0));
    doFollow();
}

void MrlGraphics::doFollow() {
    auto target = followTarget.lock();
    if (!target) return;
    _scrollTarget.x = followCenter->x - target->x - halfFloor(target->width);
    _scrollTarget.y = followCenter->y - target->y - halfFloor(target->height);
    // Lead needs a velocity, so it works for sprites only. Moving right at 100 with a lead of 0.5
    // lowers the scroll target by 50, which shows more of what lies ahead.
    if (followLead) {
        if (auto* sprite = dynamic_cast<MrlSprite*>(target.get())) {
            _scrollTarget.x -= sprite->velocity.x * followLead->x;
            _scrollTarget.y -= sprite->velocity.y * followLead->y;
        }
    }
    // Eases by a share of the gap: 100 pixels at lerp 5 and 0.02 seconds moves 10. Steps are even
    // whole numbers, so a share that rounds to 0 leaves the camera resting short of its target. A
    // lerp of 0 or below jumps.
    if (followLerp > 0) {
        scroll.x += makeEven((_scrollTarget.x - scroll.x) * followLerp * elapsed);
        scroll.y += makeEven((_scrollTarget.y - scroll.y) * followLerp * elapsed);
    } else {
        scroll = _scrollTarget;
    }
    // The scroll is the negated world position, so followMin is its upper limit and followMax its
    // lower one. Both are applied after the easing, which could otherwise overshoot the edge.
    if (followMin) {
        if (scroll.x > followMin->x) scroll.x = followMin->x;
        if (scroll.y > followMin->y) scroll.y = followMin->y;
    }
    if (followMax) {
        if (scroll.x < followMax->x) scroll.x = followMax->x;
        if (scroll.y < followMax->y) scroll.y = followMax->y;
    }
}

// Lead and bounds are dropped too and must be set again for the next target; followCenter stays.
void MrlGraphics::unfollow() {
    followTarget.reset();
    followLead.reset();
    followMin.reset();
    followMax.reset();
    followLerp = 1;
    scroll = MrlPoint(0, 0);
    _scrollTarget = MrlPoint(0, 0);
}

void MrlGraphics::followAdjust(double leadX, double leadY) {
    followLead = MrlPoint(leadX, leadY);
}

void MrlGraphics::followBounds(double minX, double minY, double maxX, double maxY, bool updateWorld) {
    followMin = MrlPoint(-minX, -minY);
    followMax = MrlPoint(width - maxX, height - maxY);
    // A world narrower than the screen would cross the limits: 200 wide on 320 gives 120 against
    // 0. Pulling the limit back to 0 pins the camera to the world's left edge.
    if (followMax->x > followMin->x) followMax->x = followMin->x;
    if (followMax->y > followMin->y) followMax->y = followMin->y;
    if (updateWorld) MrlUtil::setWorldBounds(minX, minY, maxX - minX, maxY - minY);
    doFollow();
}

int MrlGraphics::makeEven(double value) {
    int n = static_cast<int>(MrlUtil::roundHalfUp(value));
    // The remainder of a negative odd number is -1, so testing against 0 covers both signs: 3
    // becomes 4 and -3 becomes -2.
    return (n % 2 == 0) ? n : n + 1;
}

bool MrlGraphics::setShowBounds(bool flag) {
    if (flag != _showBounds) MrlObject::_refreshBounds = true;
    _showBounds = flag;
    return flag;
}

void MrlGraphics::resetStatics() {
    _game = nullptr;
    width = height = 0;
    smallScreen = true;
    buffer.reset();
    elapsed = 0;
    maxElapsed = 0.033333;
    wayTooLong = 0.25;
    timeScale = 1;
    numUpdates = numRenders = 0;
    autoZSort = autoVisible = true;
    rebakeAll = false;
    _defaultFont = "system";
    unfollow();
    // unfollow keeps the centre, and a later follow would hold on to the old one.
    followCenter.reset();
    _showBounds = false;
    _state = nullptr;
    _stage.reset();
    _pause = false;
    justUnpaused = false;
    MrlGame::resetStatics();
    MrlObject::_refreshBounds = false;
    keys.reset();
    mouse.reset();
    flash.reset();
    fade.reset();
    quake.reset();
    MrlState::resetStatics();
    MrlTimer::_total = 0;
    MrlTimer::_game = nullptr;
    MrlUtil::resetStatics();
    GraphicCache::clearBitmapData();
    destroySounds(true);
    _mute = false;
    _volume = 0.5;
    _console.reset();
    MrlLog::resetStatics();
    MusicManager::resetStatics();
    SoundEffectsManager::resetStatics();
}

void MrlGraphics::playMusic(const platform::AudioClass& soundClass, double volume) {
    if (!music)
        music = std::make_shared<MrlSound>();
    else if (music->playing)
        music->stop();
    music->loadEmbedded(soundClass, true);
    music->setVolume(volume);
    // Lets the music outlast a plain destroySounds(); only a call with all set destroys it.
    music->survive = true;
    music->play();
}

// The list grows only when each listed sound is active. A caller that keeps the pointer from play
// or stream may therefore later find another sound playing through it.
static std::shared_ptr<MrlSound> idleSound() {
    for (const auto& s : MrlGraphics::sounds)
        if (!s->active) return s;
    return MrlGraphics::sounds.emplace_back(std::make_shared<MrlSound>());
}

std::shared_ptr<MrlSound> MrlGraphics::play(const platform::AudioClass& soundClass, double volume,
                                            bool looped) {
    auto s = idleSound();
    s->loadEmbedded(soundClass, looped);
    s->setVolume(volume);
    s->play();
    return s;
}

std::shared_ptr<MrlSound> MrlGraphics::stream(const std::string& address, double volume, bool looped) {
    auto s = idleSound();
    s->loadStream(address, looped);
    s->setVolume(volume);
    s->play();
    return s;
}

bool MrlGraphics::setMute(bool flag) {
    _mute = flag;
    changeSounds();
    return flag;
}

double MrlGraphics::setVolume(double value) {
    _volume = std::clamp(value, 0.0, 1.0);
    changeSounds();
    return value;
}

void MrlGraphics::destroySounds(bool all) {
    // A destroyed sound is not reused: the next play makes a fresh one.
    if (music && (all || !music->survive)) {
        music->destroy();
        music.reset();
    }
    // Walks a copy, so the loop stays valid if destroying a sound changes the list.
    auto listed = sounds;
    for (const auto& s : listed)
        if (all || !s->survive) s->destroy();
    std::erase_if(sounds, [all](const std::shared_ptr<MrlSound>& s) { return all || !s->survive; });
}

void MrlGraphics::changeSounds() {
    if (music) music->updateTransform();
    for (const auto& s : sounds)
        if (s->active) s->updateTransform();
}

void MrlGraphics::updateSounds() {
    if (music) music->update();
    // Copied because a sound's update may lead to another play, which can grow the list; a sound
    // added that way waits for the next step.
    auto listed = sounds;
    for (const auto& s : listed)
        if (s->active) s->update();
}

void MrlGraphics::pauseSounds() {
    MusicManager::pause();
}

void MrlGraphics::playSounds() {
    if (MrlState::musicOn) MusicManager::resume();
}

void MrlGraphics::log(const std::string& text) {
    if (auto console = _console.lock()) console->log(text);
}

void MrlGraphics::log(const char* text) {
    // Made a std::string to reach the other overload; passing the pointer on would call this one
    // again without end.
    log(std::string(text ? text : "ERROR: null object"));
}

} // namespace mirel
