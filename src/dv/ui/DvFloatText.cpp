/*
 * Shows a short text at a point, moves or fades it, then fades it out and takes it off its screen.
 * The constructor trims the text field and centres the picture on the given point.
 * InitSemiCustomTween runs the motion first and the fade after it, and calls the callback once the
 * text is gone.
 */
#include "dv/ui/DvFloatText.h"

#include "dv/DvActor.h"
#include "platform/Tweener.h"

#include <cmath>

namespace dv {

namespace {
constexpr int FULL_WIDTH = 500;
const char* const FADE_CHANNEL = "floatTextFade";
} // namespace

DvFloatText::DvFloatText(const std::shared_ptr<DvActor>& owner, double x0, double y0, const std::string& text,
                         uint32_t colour, const std::string& font, int size, const std::string& alignment)
    : mirel::MrlText(x0, y0, FULL_WIDTH, text, true, font), actor(owner), startX(x0), startY(y0) {
    const std::string align = alignment.empty() ? "center" : alignment;
    setProperties(false, false, false);
    setFormat(font, size, colour, align, 0x010101);
    // Cuts the 500-wide field to its first line plus 10 pixels, so that the picture can be centred
    // on the visible words: a line of 83.2 gives 84 + 10 = 94. A right-aligned text keeps the full
    // width.
    if (align == "left" || align == "center") {
        const double lineWidth = _tf->numLines() > 0 ? _tf->lineMetrics(0).width : 0;
        const int w = std::max(1, static_cast<int>(std::ceil(lineWidth)) + 10);
        width = frameWidth = w;
        _tf->setWidth(w);
    }
    _regen = true;
    // The picture must be drawn at the new width before its size is read. One of 94 by 30 placed
    // at (200, 100) ends up with its corner at (153, 85), while startX and startY keep the 200 and
    // 100.
    calcFrame();
    const auto& picture = getPixels();
    if (picture) {
        x -= picture->width() / 2.0;
        y -= picture->height() / 2.0;
    }
}

// The text must already be owned by a shared pointer, so this cannot be called from the
// constructor.
void DvFloatText::InitSemiCustomTween(double seconds, const Motion& motion, std::function<void()> callback) {
    onTweened = std::move(callback);
    auto self = std::static_pointer_cast<DvFloatText>(shared_from_this());
    std::weak_ptr<DvFloatText> weak = self;
    std::vector<platform::TweenProperty> properties;
    DvFloatText* raw = this;
    // The tweens are made from the shared pointer: they end silently once
    // the text is freed, so the raw accessors never outlive it.
    if (motion.y) properties.emplace_back("y", &y, *motion.y);
    if (motion.alpha)
        properties.emplace_back(
            "alpha", [raw] { return raw->getAlpha(); }, [raw](double v) { raw->setAlpha(v); }, *motion.alpha);
    auto fade = [weak] {
        auto text = weak.lock();
        if (!text || text->_destroyed) return;
        // Runs from 1 to 0 whatever the first tween left, so a motion that ended at another alpha
        // jumps to 1 here.
        platform::Tweener::shared().tweenValue(
            platform::TweenTarget(text), FADE_CHANNEL, FADE_SECONDS, 1, 0,
            [weak](double v) {
                if (auto t = weak.lock(); t && !t->_destroyed) t->setAlpha(v);
            },
            [weak] {
                auto t = weak.lock();
                if (!t || t->_destroyed) return;
                // The callback is copied before the text is taken down and called last, so it
                // finds the text already removed. A text with no screen is only killed, not
                // destroyed.
                auto done = t->onTweened;
                if (auto screen = t->shownOn.lock()) {
                    screen->remove(t);
                    t->destroy();
                } else {
                    t->kill();
                }
                if (done) done();
            });
    };
    platform::TweenOptions options;
    options.easing = platform::Easing::CUBIC_OUT;
    options.onComplete = fade;
    platform::Tweener::shared().tween(platform::TweenTarget(self), seconds, std::move(properties), options);
}

bool DvFloatText::sameSpot(const DvFloatText& other) const {
    // Compares ownership and not locked pointers: two different actors that have both been freed
    // would each lock to null and look the same. The start point is used because x and y are
    // centred and may be moving.
    const bool sameActor = !actor.owner_before(other.actor) && !other.actor.owner_before(actor);
    return sameActor && startX == other.startX && startY == other.startY;
}

void DvFloatText::destroy() {
    if (_destroyed) return;
    // Every tween of the text is filed under its address.
    platform::Tweener::shared().stopTweensOf(static_cast<const void*>(this));
    mirel::MrlText::destroy();
}

} // namespace dv
