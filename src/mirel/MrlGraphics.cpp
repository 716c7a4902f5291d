#include "mirel/MrlGraphics.h"

#include "mirel/GraphicCache.h"
#include "mirel/MrlFade.h"
#include "mirel/MrlFlash.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlMouse.h"
#include "mirel/MrlObject.h"
#include "mirel/MrlQuake.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlState.h"
#include "mirel/MrlTimer.h"
#include "mirel/MrlUtil.h"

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
}

void MrlGraphics::updateInput() {
    if (keys) keys->update();
    if (!mouse) return;
    int sx = mouse->screenX, sy = mouse->screenY;
    if (_state) {
        sx = MrlUtil::floor(_state->touchX);
        sy = MrlUtil::floor(_state->touchY);
    }
    mouse->update(sx, sy, scroll.x, scroll.y);
}

void MrlGraphics::resetInput() {
    if (keys) keys->reset();
    if (mouse) mouse->reset();
}

static double halfFloor(double size) {
    return std::floor(std::floor(size) / 2);
}

void MrlGraphics::follow(const std::shared_ptr<MrlObject>& target, double lerp) {
    followTarget = target;
    followLerp = lerp;
    _scrollTarget.x = std::floor(width / 2.0) - target->x - halfFloor(target->width);
    _scrollTarget.y = std::floor(height / 2.0) - target->y - halfFloor(target->height);
    scroll = _scrollTarget;
    if (!followCenter) followCenter = MrlPoint(std::floor(width / 2.0), std::floor(height / 2.0));
    doFollow();
}

void MrlGraphics::doFollow() {
    auto target = followTarget.lock();
    if (!target) return;
    _scrollTarget.x = followCenter->x - target->x - halfFloor(target->width);
    _scrollTarget.y = followCenter->y - target->y - halfFloor(target->height);
    if (followLead) {
        if (auto* sprite = dynamic_cast<MrlSprite*>(target.get())) {
            _scrollTarget.x -= sprite->velocity.x * followLead->x;
            _scrollTarget.y -= sprite->velocity.y * followLead->y;
        }
    }
    if (followLerp > 0) {
        scroll.x += makeEven((_scrollTarget.x - scroll.x) * followLerp * elapsed);
        scroll.y += makeEven((_scrollTarget.y - scroll.y) * followLerp * elapsed);
    } else {
        scroll = _scrollTarget;
    }
    if (followMin) {
        if (scroll.x > followMin->x) scroll.x = followMin->x;
        if (scroll.y > followMin->y) scroll.y = followMin->y;
    }
    if (followMax) {
        if (scroll.x < followMax->x) scroll.x = followMax->x;
        if (scroll.y < followMax->y) scroll.y = followMax->y;
    }
}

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

void MrlGraphics::followBounds(double minX, double minY, double maxX, double maxY, bool /*updateWorld*/) {
    followMin = MrlPoint(-minX, -minY);
    followMax = MrlPoint(width - maxX, height - maxY);
    if (followMax->x > followMin->x) followMax->x = followMin->x;
    if (followMax->y > followMin->y) followMax->y = followMin->y;
    doFollow();
}

int MrlGraphics::makeEven(double value) {
    int n = static_cast<int>(MrlUtil::roundHalfUp(value));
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
    followCenter.reset();
    _showBounds = false;
    _state = nullptr;
    _stage.reset();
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
}

} // namespace mirel
