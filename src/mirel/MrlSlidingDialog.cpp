/*
 * Moves a panel between a place beyond one screen edge and a place flush against it. show and hide
 * work out the time and the end coordinate, slide hands them to the shared tweener, the steps
 * arrive in posTween, and the completion arrives in shown or hidden. isDropping is set while a
 * slide runs and isDropped once the panel is fully in, and both steer later calls to show and
 * hide.
 */
#include "mirel/MrlSlidingDialog.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlTweenSelf.h"
#include "mirel/MrlUtil.h"
#include "platform/Tweener.h"

#include <cmath>

namespace mirel {

namespace {
const char* const kSlideChannel = "slide";

// The key the facility files the slide under, whichever way the target is made.
const void* slideKey(MrlSlidingDialog* panel) {
    return MrlTweenSelf<MrlSlidingDialog>::key(*panel);
}
} // namespace

MrlSlidingDialog::MrlSlidingDialog(double px, double py, double w, double h, int dir, bool blocking)
    : MrlDialog(px, py, w, h), direction(dir), isBlockingInput(blocking) {
    visible = false;
    active = false;
    setHiddenPosition();
}

MrlSlidingDialog::~MrlSlidingDialog() {
    platform::Tweener::shared().stopValueTween(slideKey(this), kSlideChannel);
}

double MrlSlidingDialog::shownCoordinate() const {
    switch (direction) {
    case RIGHT:
        return MrlGraphics::width - width;
    case BOTTOM:
        return MrlGraphics::height - height;
    default:
        return 0;
    }
}

// For RIGHT and BOTTOM the slide ends a full extent beyond the parking place of setHiddenPosition:
// on a screen 800 wide a panel of 300 rests at 500, is parked at 800 and slides out to 1100. For
// LEFT and TOP both places are the same.
double MrlSlidingDialog::slideOutCoordinate() const {
    switch (direction) {
    case RIGHT:
        return MrlGraphics::width + width;
    case BOTTOM:
        return MrlGraphics::height + height;
    case LEFT:
        return -width;
    default:
        return -height;
    }
}

void MrlSlidingDialog::setHiddenPosition() {
    switch (direction) {
    case RIGHT:
        x = MrlGraphics::width;
        break;
    case BOTTOM:
        y = MrlGraphics::height;
        break;
    case LEFT:
        x = -width;
        break;
    default:
        y = -height;
        break;
    }
    targetX = x;
    targetY = y;
}

void MrlSlidingDialog::setTargetAxis(double value) {
    if (horizontal())
        targetX = value;
    else
        targetY = value;
}

void MrlSlidingDialog::posTween(double px, double py) {
    targetX = MrlUtil::roundHalfUp(px);
    targetY = MrlUtil::roundHalfUp(py);
}

void MrlSlidingDialog::slide(double seconds, double endCoordinate, bool in) {
    const double endX = horizontal() ? endCoordinate : x;
    const double endY = horizontal() ? y : endCoordinate;
    MrlTweenSelf<MrlSlidingDialog> self(*this);
    auto& tweener = platform::Tweener::shared();
    // A slide still running is stopped first, or two would pull at the same target.
    tweener.stopValueTween(slideKey(this), kSlideChannel);
    tweener.tweenValues(
        self.target(), kSlideChannel, seconds, {x, y}, {endX, endY},
        [self](const std::vector<double>& v) {
            self.with([&v](MrlSlidingDialog& p) { p.posTween(v[0], v[1]); });
        },
        [self, in]() {
            self.with([in](MrlSlidingDialog& p) {
                if (in)
                    p.shown();
                else
                    p.hidden();
            });
        },
        in ? platform::Easing::QUAD_OUT : platform::Easing::LINEAR);
}

void MrlSlidingDialog::show(std::function<void()> callback) {
    // A panel already in ignores the call together with its callback, which is neither kept nor
    // run.
    if (isDropped) return;
    visible = true;
    active = true;
    double seconds = dropSpeed;
    // With dropSpeed 0.3, a panel 480 high stopped at -120 has a quarter of its way left and needs
    // 0.075 s. The flag is read here before it is set below.
    if (isDropping) seconds = dropSpeed * std::fabs(shownCoordinate() - axisCoordinate()) / extent();
    isDropping = true;
    if (callback) showCallback = std::move(callback);
    slide(seconds, shownCoordinate(), true);
    if (showSound) showSound->play();
    MrlGraphics::rebakeAll = true;
}

void MrlSlidingDialog::hide(std::function<void()> callback) {
    if (!visible) return;
    MrlGraphics::rebakeAll = true;
    active = true;
    double seconds = dropSpeed;
    // The share is of the distance still to go to the slide-out target, as for
    // a slide-in: a slide-in stopped at -120 of 480 slides out in 0.1125 s, not
    // in the 0.0375 s that the distance already covered would give.
    if (isDropping) seconds = dropSpeed * std::fabs(slideOutCoordinate() - axisCoordinate()) / extent();
    seconds /= 2;
    isDropping = true;
    // Cleared at the start of the slide, so that show can turn the panel round midway.
    isDropped = false;
    if (callback) hideCallback = std::move(callback);
    slide(seconds, slideOutCoordinate(), false);
    if (hideSound) hideSound->play();
}

void MrlSlidingDialog::shown() {
    isDropping = false;
    isDropped = true;
    update();
    // The steps round to whole pixels; this sets the exact end, such as 499.5 where the last step
    // gave 500.
    setTargetAxis(shownCoordinate());
    if (showCallback) {
        // Emptied before the call, so a callback that sets a new show callback does not have it
        // wiped afterwards.
        auto cb = std::move(showCallback);
        showCallback = nullptr;
        cb();
    }
}

void MrlSlidingDialog::hidden() {
    isDropping = false;
    isDropped = false;
    visible = false;
    active = false;
    update();
    setTargetAxis(slideOutCoordinate());
    if (hideCallback) {
        // A copy runs, so the callback may replace hideCallback while it is running.
        auto cb = hideCallback;
        cb();
    }
}

void MrlSlidingDialog::setShowCallback(std::function<void()> callback) {
    showCallback = std::move(callback);
}

void MrlSlidingDialog::setHideCallback(std::function<void()> callback) {
    hideCallback = std::move(callback);
}

MrlSoundPtr MrlSlidingDialog::setShowSound(const platform::AudioClass& sound) {
    // The same sound object is reused, so pointers returned earlier stay good; the load resets its
    // volume to 1.
    if (!showSound) showSound = std::make_shared<MrlSound>();
    showSound->loadEmbedded(sound, false);
    return showSound;
}

MrlSoundPtr MrlSlidingDialog::setHideSound(const platform::AudioClass& sound) {
    if (!hideSound) hideSound = std::make_shared<MrlSound>();
    hideSound->loadEmbedded(sound, false);
    return hideSound;
}

} // namespace mirel
