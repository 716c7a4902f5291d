#pragma once

#include "mirel/MrlGroup.h"
#include "mirel/MrlImageClass.h"
#include "mirel/MrlPoint.h"
#include "mirel/MrlSprite.h"

#include <memory>

namespace mirel {

class MrlState;

// Launches particles from a fixed pool of sprites (its members). A burst
// launches at its first update after start and kills the emitter once more
// than `delay` seconds have passed since the start; a stream launches one
// particle every `delay` seconds up to `quantity`. Launched particles move
// by themselves: moving the emitter leaves them where they fly. A screen
// that removes the emitter destroys it with its particles, so a burst
// emitter serves once.
class MrlEmitter : public MrlGroup {
public:
    // Pixels per second.
    MrlPoint minParticleSpeed{-100, -100};
    MrlPoint maxParticleSpeed{100, 100};
    // Degrees per second.
    double minRotation = -360;
    double maxRotation = 360;
    MrlPoint minParticleScale{1, 1};
    MrlPoint maxParticleScale{1, 1};
    // Per second.
    MrlPoint minParticleScaleVelocity;
    MrlPoint maxParticleScaleVelocity;
    double minParticleAlphaVelocity = 0;
    double maxParticleAlphaVelocity = 0;
    // Pixels per second squared, positive downward.
    double gravity = 400;
    MrlPoint particleDrag;
    // Seconds: a burst's life from its start, or a stream's interval.
    double delay = 0;
    // Particles per burst (0: the whole pool), or per stream start (0: no limit).
    int quantity = 0;
    bool on = false;
    bool _explode = true;
    double _timer = 0;
    int _particle = 0;
    int _counter = 0;

    explicit MrlEmitter(double x = 0, double y = 0);

    // Empties the pool (dropping, not destroying, earlier sprites) and fills
    // it with count sprites of the image: with multiple frames the image is
    // a strip of square frames and each sprite shows a random one; baked
    // rotations above 0 pre-rotate the picture; a factor above 0 scales the
    // hit box about the picture's centre.
    MrlEmitter& createSprites(const MrlImageClass& image, int count = 50, int rotations = 16,
                              bool multiple = true, double factor = 0);
    virtual void start(bool burst = true, double delay = 0, int quantity = 0);
    // Ends emitting; the emitter dies once the time since its start (or the
    // stream's leftover time) passes the delay; 0 never.
    virtual void stop(double delay = 3);
    // The object's position plus its origin point.
    void at(const MrlObject& object);
    void setXSpeed(double min = 0, double max = 0);
    void setYSpeed(double min = 0, double max = 0);
    void setRotation(double min = 0, double max = 0);
    void setMinScale(double x = 0, double y = 0);
    void setMaxScale(double x = 0, double y = 0);
    void setAlphaVelocity(double min = 0, double max = 0);
    void setSize(int width, int height);

    virtual void emitParticle();
    void update() override;
    virtual void updateEmitter();
    // Updates the particles in flight without carrying them along.
    void updateMembers() override;
    void kill() override;
    void onRemove(MrlState* screen) override;

private:
    // lo, or a uniform draw between lo and hi when they differ.
    static double between(double lo, double hi);
};

using MrlEmitterPtr = std::shared_ptr<MrlEmitter>;

} // namespace mirel
