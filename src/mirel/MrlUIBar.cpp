/*
 * Draws a gauge from three stacked sprites and shows its value through the horizontal scale of one
 * of them. setPercent turns a fraction into a length in pixels and either sets it at once or hands
 * it to the shared tweener, which reports each step through percentChangeTweenCallback. Tweens are
 * filed under the object and the fill channel, so starting and stopping one must use the same
 * pair.
 */
#include "mirel/MrlUIBar.h"

#include "mirel/MrlTweenSelf.h"
#include "platform/Shape.h"
#include "platform/Tweener.h"

#include <algorithm>

namespace mirel {

namespace {
const char* const kFillChannel = "fill";

const void* fillKey(MrlUIBar* bar) {
    return MrlTweenSelf<MrlUIBar>::key(*bar);
}
} // namespace

MrlUIBar::MrlUIBar(double px, double py, double w, double h) : MrlDialog(px, py, w, h) {
    frame = std::make_shared<MrlSprite>(0, 0);
    interior = std::make_shared<MrlSprite>(1, 1);
    bar = std::make_shared<MrlSprite>(1, 1);
    frame->zIndex = 0;
    interior->zIndex = 1;
    bar->zIndex = 2;
    createRounded(*frame, w, h, 0xFF666666);
    createRounded(*interior, w - 2, h - 2, 0xFF000000);
    createRounded(*bar, 1, h - 2, 0xFFFF0000);
    bar->origin = MrlPoint(0, 0);
    add(frame);
    add(interior);
    add(bar);
}

// A tween started while no shared pointer held the bar keeps its plain address, so it must be
// stopped here or its next step would reach a dead object.
MrlUIBar::~MrlUIBar() {
    platform::Tweener::shared().stopValueTween(fillKey(this), kFillChannel);
}

void MrlUIBar::setPercent(double fraction) {
    // With a width of 102 the room is 100, so 0.25 gives a length of 25 and 1.5 is cut to 100. The
    // lower limit keeps room from going negative, which std::clamp does not allow as an upper
    // bound.
    const double room = std::max(0.0, width - 2);
    const double target = std::clamp(room * fraction, 0.0, room);
    auto& tweener = platform::Tweener::shared();
    if (!tweenEnabled || !bar) {
        // A running tween would overwrite the fill set here.
        tweener.stopValueTween(fillKey(this), kFillChannel);
        if (bar) bar->scale.x = target;
        return;
    }
    MrlTweenSelf<MrlUIBar> self(*this);
    tweener.tweenValue(
        self.target(), kFillChannel, tweenSpeed, bar->scale.x, target,
        [self](double v) { self.with([v](MrlUIBar& b) { b.percentChangeTweenCallback(v); }); }, {},
        platform::Easing::CUBIC_OUT);
}

void MrlUIBar::setTween(bool enabled, double duration) {
    tweenEnabled = enabled;
    if (duration > 0) tweenSpeed = duration;
}

void MrlUIBar::setFrameColor(uint32_t colour, double cornerRadius) {
    if (frame) createRounded(*frame, width, height, colour, cornerRadius);
}

void MrlUIBar::setInteriorColor(uint32_t colour, double cornerRadius) {
    if (interior) createRounded(*interior, width - 2, height - 2, colour, cornerRadius);
}

void MrlUIBar::setBarColor(uint32_t colour, double cornerRadius) {
    if (!bar) return;
    createRounded(*bar, 1, height - 2, colour, cornerRadius);
    // A new picture puts the origin at the centre; the bar stretches from its left edge.
    bar->origin = MrlPoint(0, 0);
}

void MrlUIBar::createRounded(MrlSprite& sprite, double w, double h, uint32_t colour, double cornerRadius) {
    // The cast cuts towards zero, so 10.9 becomes 10, and a negative size becomes an empty one.
    const int iw = std::max(0, static_cast<int>(w)), ih = std::max(0, static_cast<int>(h));
    if (cornerRadius <= 0) {
        sprite.setPixels(platform::Bitmap::create(iw, ih, true, colour));
        return;
    }
    auto bmp = platform::Bitmap::create(iw, ih, true, 0);
    platform::Shape s;
    s.beginFill(colour & 0xFFFFFF, 1);
    s.drawRoundRect(0, 0, iw, ih, cornerRadius, cornerRadius);
    s.draw(*bmp);
    sprite.setPixels(bmp);
}

void MrlUIBar::percentChangeTweenCallback(double value) {
    if (bar && !_destroyed) bar->scale.x = value;
}

void MrlUIBar::destroy() {
    if (_destroyed) return;
    platform::Tweener::shared().stopValueTween(fillKey(this), kFillChannel);
    // Walks over the members' addresses, so that reset empties the members themselves; the null
    // checks in the setters rely on it.
    for (auto* s : {&frame, &interior, &bar}) {
        if (*s) (*s)->destroy();
        s->reset();
    }
    MrlDialog::destroy();
}

} // namespace mirel
