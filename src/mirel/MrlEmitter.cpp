/*
 * Launches particles from a fixed pool of sprites, taking them in turn and reusing the oldest slot
 * when it comes round again. createSprites fills the pool and start arms the emitter; each update
 * then runs the live particles before emitting new ones. A burst emits all at once and uses delay
 * as the emitter's lifetime, while a stream uses delay as the interval between particles. Being
 * killed switches emission off, and removal from the screen destroys the emitter.
 */
#include "mirel/MrlEmitter.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlUtil.h"

#include <cmath>

namespace mirel {

MrlEmitter::MrlEmitter(double px, double py) : MrlGroup() {
    x = px;
    y = py;
    width = 0;
    height = 0;
    // Stays dormant until start, which also reads this flag to tell a fresh start from a restart.
    exists = false;
    alwaysVisible = true;
}

double MrlEmitter::between(double lo, double hi) {
    // Equal bounds use up no random number, so changing a range from fixed to varied shifts the
    // later draws of a seeded run. Otherwise a draw of 0.25 between -10 and 10 gives -5.
    if (lo == hi) return lo;
    const double r = MrlUtil::random();
    return lo + r * (hi - lo);
}

MrlEmitter& MrlEmitter::createSprites(const MrlImageClass& image, int count, int rotations, bool multiple,
                                      double factor) {
    members.clear();
    int frames = 1;
    if (multiple) {
        MrlSprite probe;
        probe.loadGraphic(image);
        const auto px = probe.getPixels();
        // Treats the image as one row of square frames: 64 by 16 pixels give 4. The height test
        // avoids dividing by zero, and the minimum of 1 covers an image taller than wide.
        if (px && px->height() > 0) frames = std::max(1, px->width() / px->height());
    }
    for (int i = 0; i < count; ++i) {
        auto s = std::make_shared<MrlSprite>();
        if (multiple) {
            const double r = MrlUtil::random();
            const int frame = static_cast<int>(std::floor(r * frames));
            if (rotations > 0) {
                s->loadRotatedGraphic(image, rotations, frame);
            } else {
                s->loadGraphic(image, true);
                s->setFrame(frame);
            }
        } else if (rotations > 0) {
            s->loadRotatedGraphic(image, rotations);
        } else {
            s->loadGraphic(image);
        }
        // Scales the hit box about the sprite's centre: a 16 pixel side with factor 0.5 becomes 8
        // with an offset of 4. A factor of 0 or less leaves the box as loaded.
        if (factor > 0) {
            const double w = s->width, h = s->height;
            s->width = w * factor;
            s->height = h * factor;
            s->offset = MrlPoint((w - s->width) / 2, (h - s->height) / 2);
        }
        // Pool sprites stay out of updates until emitParticle turns them on.
        s->exists = false;
        s->scrollFactor = scrollFactor;
        add(s);
    }
    return *this;
}

void MrlEmitter::start(bool burst, double d, int q) {
    if (members.empty()) return;
    _explode = burst;
    if (!burst) _counter = 0;
    // Must come before exists is set below. A restart while running goes on round the pool instead
    // of reusing the first sprites straight away.
    if (!exists) _particle = 0;
    exists = visible = active = on = true;
    dead = false;
    _timer = 0;
    // q counts only while quantity is 0, so a quantity set earlier, by a caller or a former start,
    // stays in force.
    if (quantity == 0) quantity = q;
    // A d of 0 keeps the delay already set; if that is 0 too, a burst gets 3 seconds and a stream
    // 0.1.
    if (d != 0) delay = d;
    delay = std::fabs(delay);
    if (delay == 0) delay = _explode ? 3 : 0.1;
}

void MrlEmitter::stop(double d) {
    // Burst mode with on false emits nothing more and only runs the timer towards the kill. The
    // timer is not reset, and with d 0 the emitter stays alive.
    _explode = true;
    on = false;
    delay = std::fabs(d);
}

void MrlEmitter::at(const MrlObject& object) {
    x = object.x + object.origin.x;
    y = object.y + object.origin.y;
}

void MrlEmitter::setXSpeed(double min, double max) {
    minParticleSpeed.x = min;
    maxParticleSpeed.x = max;
}

void MrlEmitter::setYSpeed(double min, double max) {
    minParticleSpeed.y = min;
    maxParticleSpeed.y = max;
}

void MrlEmitter::setRotation(double min, double max) {
    minRotation = min;
    maxRotation = max;
}

void MrlEmitter::setMinScale(double sx, double sy) {
    minParticleScale = MrlPoint(sx, sy);
}

void MrlEmitter::setMaxScale(double sx, double sy) {
    maxParticleScale = MrlPoint(sx, sy);
}

void MrlEmitter::setAlphaVelocity(double min, double max) {
    minParticleAlphaVelocity = min;
    maxParticleAlphaVelocity = max;
}

void MrlEmitter::setSize(int w, int h) {
    width = w;
    height = h;
}

// One random draw per statement, in a fixed order, so a seeded run repeats.
void MrlEmitter::emitParticle() {
    if (members.empty()) return;
    ++_counter;
    // Guards the index against a pool that has shrunk since the last emission.
    if (_particle >= static_cast<int>(members.size())) _particle = 0;
    auto* s = dynamic_cast<MrlSprite*>(members[static_cast<size_t>(_particle)].get());
    if (s) {
        s->visible = s->exists = s->active = true;
        s->setAlpha(1);
        s->scale = MrlPoint(1, 1);
        const double rx = MrlUtil::random();
        // Half the sprite's size is taken off so that the particle's centre, not its corner, falls
        // in the emitter's area. At x 100, a sprite 9 wide starts from 96 plus the random part.
        s->x = x - (static_cast<int>(std::floor(s->width)) / 2) + rx * width;
        const double ry = MrlUtil::random();
        s->y = y - (static_cast<int>(std::floor(s->height)) / 2) + ry * height;
        s->velocity.x = between(minParticleSpeed.x, maxParticleSpeed.x);
        s->velocity.y = between(minParticleSpeed.y, maxParticleSpeed.y);
        s->acceleration.y = gravity;
        s->angularVelocity = between(minRotation, maxRotation);
        // Only a spinning particle gets a random starting angle, from -180 up to 180: a draw of
        // 0.75 gives 90. One that does not spin keeps the angle it had.
        if (s->angularVelocity != 0) {
            const double ra = MrlUtil::random();
            s->angle = ra * 360 - 180;
        }
        s->drag = particleDrag;
        s->scale.x = between(minParticleScale.x, maxParticleScale.x);
        s->scale.y = minParticleScale.y;
        s->scaleVelocity.x = between(minParticleScaleVelocity.x, maxParticleScaleVelocity.x);
        s->scaleVelocity.y = between(minParticleScaleVelocity.y, maxParticleScaleVelocity.y);
        if (minParticleScale.y != maxParticleScale.y) {
            const double rs = MrlUtil::random();
            s->scale.y += rs * (maxParticleScale.y - minParticleScale.y);
        }
        s->alphaVelocity = between(minParticleAlphaVelocity, maxParticleAlphaVelocity);
    }
    ++_particle;
    if (_particle >= static_cast<int>(members.size())) _particle = 0;
    // Called last, when the sprite is fully set up and the index already points to the next slot.
    if (s) s->onEmit();
}

void MrlEmitter::update() {
    // Members go first, so a particle emitted now gets its first update in the next frame.
    MrlGroup::update();
    updateEmitter();
}

void MrlEmitter::updateEmitter() {
    if (_explode) {
        _timer += MrlGraphics::elapsed;
        if (delay > 0 && _timer > delay) {
            kill();
            return;
        }
        if (on) {
            on = false;
            // A quantity above the pool size wraps round: 12 from a pool of 10 launches the first
            // two sprites twice.
            const int n = quantity > 0 ? quantity : static_cast<int>(members.size());
            for (int i = 0; i < n && !members.empty(); ++i)
                emitParticle();
        }
        return;
    }
    if (!on) return;
    _timer += MrlGraphics::elapsed;
    // A stream without an interval would never leave this loop.
    while (delay > 0 && _timer > delay && (quantity <= 0 || _counter < quantity)) {
        _timer -= delay;
        emitParticle();
    }
}

void MrlEmitter::updateMembers() {
    forEachMember([](MrlObject& m) {
        // Particles are not shifted with the emitter here, so those in flight keep their own
        // course when it moves.
        if (!m.exists || !m.active) return;
        m.update();
        ++MrlGraphics::numUpdates;
    });
}

void MrlEmitter::kill() {
    // Held: the screen's removal below destroys this emitter.
    auto keep = weak_from_this().lock();
    // The held reference must last past the write to on below, which would otherwise touch a freed
    // object. It is null when no shared_ptr owns the emitter.
    MrlGroup::kill();
    on = false;
}

void MrlEmitter::onRemove(MrlState* screen) {
    MrlObject::onRemove(screen);
    destroy();
}

} // namespace mirel
