#include "mirel/MrlFade.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "mirel/MrlUtil.h"
#include "platform/TextField.h"
#include "platform/Tweener.h"

namespace mirel {

MrlFade::MrlFade() : MrlSprite() {
    createGraphic(MrlGraphics::width, MrlGraphics::height, 0, true);
    scrollFactor->x = scrollFactor->y = 0;
    exists = false;
    setSolid(false);
}

void MrlFade::start(bool fadeOut, uint32_t colour, double duration, std::function<void()> callback,
                    bool force) {
    _fadeOut = fadeOut;
    if (exists && !force) return;
    fill(colour);
    _delay = duration;
    _complete = std::move(callback);
    setAlpha(fadeOut ? 0 : 1);
    exists = true;

    // Native text fields lie above the screen bitmap the fade draws into, so
    // they are faded by tweening their own colour.
    MrlState* screen = MrlGraphics::getState();
    if (!screen) return;
    auto target = MrlUtil::colorRGB(static_cast<int>(colour & 0xFFFFFF));
    for (const auto& child : screen->children()) {
        auto field = std::dynamic_pointer_cast<platform::TextField>(child);
        if (!field) continue;
        auto own = MrlUtil::colorRGB(static_cast<int>(field->format().color));
        std::vector<double> from(own.begin(), own.end()), to(target.begin(), target.end());
        if (!fadeOut) std::swap(from, to);
        std::weak_ptr<platform::TextField> weak = field;
        platform::Tweener::shared().tweenValues(platform::TweenTarget(field), "fadeText", duration, from, to,
                                                [weak](const std::vector<double>& v) {
                                                    if (auto f = weak.lock()) fadeText(v[0], v[1], v[2], *f);
                                                });
    }
}

void MrlFade::update() {
    // A duration of 0 or less completes at once (0 / 0 would stall the alpha).
    const double step = _delay > 0 ? MrlGraphics::elapsed / _delay : 2;
    if (_fadeOut) {
        double a = getAlpha() + step;
        setAlpha(a);
        if (a >= 1) {
            setAlpha(1);
            complete();
        }
    } else {
        double a = getAlpha() - step;
        setAlpha(a);
        if (a <= 0) {
            setAlpha(0);
            complete();
        }
    }
}

void MrlFade::complete() {
    if (!_complete) return;
    // Called through a copy: a callback that switches screens lets the next
    // screen start its own fade, which replaces the stored callback.
    auto done = _complete;
    done();
}

void MrlFade::fadeText(double red, double green, double blue, platform::TextField& field) {
    platform::TextFormat f = field.format();
    // colorInt rounds each value to the nearest whole number.
    f.color = static_cast<uint32_t>(MrlUtil::colorInt(red, green, blue));
    field.setFormat(f);
    field.alpha = 1;
}

} // namespace mirel
