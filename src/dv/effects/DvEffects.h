#pragma once

#include "mirel/MrlEmitter.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <memory>

namespace dv {

// Short particle bursts on the map. A caller sets the depth, adds the burst
// to the current screen and starts it with start(): ten particles fly out
// from the centre at once and the burst is gone one second later.
class DvEffectBurst : public mirel::MrlEmitter {
public:
    static constexpr int QUANTITY = 10;
    static constexpr double LIFESPAN = 1;

    using mirel::MrlEmitter::MrlEmitter;
    // As a burst of QUANTITY particles living LIFESPAN seconds.
    void start(bool burst = true, double delay = LIFESPAN, int quantity = QUANTITY) override;

protected:
    // Fills the pool with count hidden particles from the maker.
    template <class Make> void makeSprites(int count, Make&& picture);
};

// Grey flakes that fade out where a chest burst.
class DvEffectChest : public DvEffectBurst {
public:
    static constexpr int POOL = 12;
    DvEffectChest(double x, double y);
};

// Red drops that fade out where a creature was wounded.
class DvEffectInjure : public DvEffectBurst {
public:
    static constexpr int POOL = 9;
    DvEffectInjure(double x, double y);
};

// Balls in the colours of a picture that shrink to nothing where a spell or
// a magic item took effect.
class DvEffectSpell : public DvEffectBurst {
public:
    static constexpr int POOL = 20;
    DvEffectSpell(double x, double y, const platform::BitmapPtr& picture);

    // A 0xRRGGBB colour of the picture near the relative place (u, v), each
    // moved by up to half the spread either way; a transparent pixel, or no
    // picture, gives black.
    static uint32_t randomColorBiased(const platform::Bitmap* picture, double u, double v, double spread);
    // One 9 x 9 ball of two colours sampled near the picture's middle.
    static platform::BitmapPtr getBall(const platform::Bitmap* picture);
};

} // namespace dv
