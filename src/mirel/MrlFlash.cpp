#include "mirel/MrlFlash.h"

#include "mirel/MrlGraphics.h"

namespace mirel {

MrlFlash::MrlFlash() : MrlSprite() {
    createGraphic(MrlGraphics::width, MrlGraphics::height, 0, true);
    scrollFactor->x = scrollFactor->y = 0;
    exists = false;
    setSolid(false);
}

void MrlFlash::start(uint32_t colour, double duration, std::function<void()> callback, bool force) {
    if (exists && !force) return;
    fill(colour);
    _delay = duration;
    _complete = std::move(callback);
    // The tint multiplies each channel by itself over 255: 128 shows as 64.
    setColor(colour & 0xFFFFFF);
    setAlpha(1);
    exists = true;
}

void MrlFlash::update() {
    // A duration of 0 or less ends at once (0 / 0 would stall the alpha).
    double a = getAlpha() - (_delay > 0 ? MrlGraphics::elapsed / _delay : 2);
    setAlpha(a);
    if (a <= 0) {
        exists = false;
        // Taken first: the callback may start the flash again.
        auto done = _complete;
        if (done) done();
    }
}

} // namespace mirel
