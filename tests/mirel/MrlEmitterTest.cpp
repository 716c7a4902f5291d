/*
 * Checks how an emitter launches particles from its pool, either as one burst or as a timed
 * stream, and how it ends. Calling start only arms the emitter; the launches come from later
 * updates, which take the members in order and wrap round at the end. The tests keep their own
 * pointers to the particles, so they can still be read after the emitter has dropped them. Removal
 * from a screen destroys the emitter together with its pool.
 */
#include "mirel/MrlEmitter.h"
#include "TestImages.h"
#include "WidgetFixture.h"
#include "mirel/MrlState.h"
#include "mirel/MrlUtil.h"

#include <limits>
#include <memory>

using namespace mirel;

namespace {

// A pool sprite that counts its launches.
class Particle : public MrlSprite {
public:
    // Goes above 1 when the emitter wraps round and launches the same particle again.
    int emits = 0;
    Particle() { createGraphic(4, 4, 0xFFFFFFFF); }
    void onEmit() override { ++emits; }
};

class MrlEmitterTest : public WidgetTest {
protected:
    MrlEmitterPtr emitter;
    std::vector<std::shared_ptr<Particle>> pool;

    void SetUp() override {
        WidgetTest::SetUp();
        // A fixed seed makes the random draws repeatable from test to test.
        MrlUtil::_seed = 0.25;
        emitter = std::make_shared<MrlEmitter>(200, 100);
    }
    void fill(int n) {
        for (int i = 0; i < n; ++i) {
            auto p = std::make_shared<Particle>();
            // A particle waits in the pool as not existing; launching it sets exists, which is
            // what flying() counts.
            p->exists = false;
            pool.push_back(p);
            emitter->add(p);
        }
    }
    int flying() const {
        int n = 0;
        for (auto& p : pool)
            n += p->exists && p->visible;
        return n;
    }
};

} // namespace

// With an empty pool start leaves the emitter switched off, so there is nothing to launch from in
// a later update.
TEST_F(MrlEmitterTest, StartWithoutParticlesDoesNothing) {
    emitter->start();
    EXPECT_FALSE(emitter->exists);
    EXPECT_FALSE(emitter->on);
}

// The burst goes out in the first update, not in start, and switches the emitter off. The second
// update must then leave the launch counts at 1.
TEST_F(MrlEmitterTest, BurstLaunchesThePoolOnceAtItsFirstUpdate) {
    fill(5);
    emitter->start(true, 1);
    EXPECT_EQ(flying(), 0);
    emitter->update();
    EXPECT_EQ(flying(), 5);
    for (auto& p : pool)
        EXPECT_EQ(p->emits, 1);
    EXPECT_FALSE(emitter->on);
    emitter->update();
    for (auto& p : pool)
        EXPECT_EQ(p->emits, 1);
}

// Ten launches from nine particles: the tenth wraps round and takes pool[0] again.
TEST_F(MrlEmitterTest, BurstLargerThanThePoolWrapsToTheFirst) {
    fill(9);
    emitter->start(true, 1, 10);
    emitter->update();
    EXPECT_EQ(flying(), 9);
    EXPECT_EQ(pool[0]->emits, 2);
    for (size_t i = 1; i < 9; ++i)
        EXPECT_EQ(pool[i]->emits, 1);
}

TEST_F(MrlEmitterTest, OneSecondBurstKillsItselfOnTheThirtyFirstUpdate) {
    fill(9);
    MrlState screen;
    screen.create();
    // The finished emitter has itself removed through the current screen, so that pointer must be
    // set before the updates run. It is cleared below because screen is a local object.
    MrlGraphics::_state = &screen;
    screen.add(emitter);
    emitter->start(true, 1, 10);
    for (int i = 1; i <= 30; ++i) {
        emitter->update();
        ASSERT_TRUE(emitter->exists) << i;
    }
    emitter->update();
    EXPECT_FALSE(emitter->exists);
    EXPECT_FALSE(emitter->on);
    // The screen's removal destroyed it with its particles.
    EXPECT_FALSE(screen.defaultGroup->has(emitter));
    EXPECT_TRUE(emitter->members.empty());
    EXPECT_FALSE(pool[0]->getPixels());
    // The pool was emptied by the removal, so a new start finds no particles and leaves the
    // emitter off.
    emitter->start();
    EXPECT_FALSE(emitter->exists);
    MrlGraphics::_state = nullptr;
    screen.destroy();
}

// A zero delay selects the default, 3 for a burst and 0.1 for a stream, and a negative delay
// counts by its size, so -0.5 gives 0.5. The -0 is an integer expression and reaches start as
// plain zero.
TEST_F(MrlEmitterTest, DefaultDelays) {
    fill(3);
    emitter->start(true, 0);
    EXPECT_EQ(emitter->delay, 3);
    auto stream = std::make_shared<MrlEmitter>();
    stream->add(std::make_shared<Particle>());
    stream->start(false, -0);
    EXPECT_EQ(stream->delay, 0.1);
    stream->start(false, -0.5);
    EXPECT_EQ(stream->delay, 0.5);
}

// At one launch per 0.1 seconds the count is 1 after 4 updates and 10 after 31.
TEST_F(MrlEmitterTest, StreamLaunchesOnePerIntervalUpToItsQuantity) {
    fill(20);
    emitter->start(false, 0.1);
    for (int i = 0; i < 4; ++i)
        emitter->update();
    EXPECT_EQ(emitter->_counter, 1);
    for (int i = 0; i < 27; ++i)
        emitter->update();
    EXPECT_EQ(emitter->_counter, 10);

    auto limited = std::make_shared<MrlEmitter>();
    for (int i = 0; i < 8; ++i)
        limited->add(std::make_shared<Particle>());
    limited->start(false, 0.1, 5);
    for (int i = 0; i < 60; ++i)
        limited->update();
    // Reaching the quantity ends the launches but leaves the emitter on and existing. It takes
    // stop to switch it off, and after the given delay it goes away by itself.
    EXPECT_EQ(limited->_counter, 5);
    EXPECT_TRUE(limited->on);
    EXPECT_TRUE(limited->exists);
    limited->stop(0.5);
    EXPECT_FALSE(limited->on);
    for (int i = 0; i < 30 && limited->exists; ++i)
        limited->update();
    EXPECT_FALSE(limited->exists);
}

// The first quantity wins over the one passed to a later start, so the two bursts launch 2 + 2 = 4
// particles.
TEST_F(MrlEmitterTest, QuantityOnceSetIsKept) {
    fill(6);
    emitter->start(true, 1, 2);
    emitter->update();
    emitter->start(true, 1, 5);
    EXPECT_EQ(emitter->quantity, 2);
    emitter->update();
    int total = 0;
    for (auto& p : pool)
        total += p->emits;
    EXPECT_EQ(total, 4);
}

// Particles hold their own positions once launched. Speed and gravity are zeroed so that a change
// could only come from moving the emitter. The 4 by 4 particle is centred on (200, 100), which
// puts its corner at (198, 98).
TEST_F(MrlEmitterTest, ParticlesInFlightStayWhenTheEmitterMoves) {
    fill(2);
    emitter->setXSpeed(0, 0);
    emitter->setYSpeed(0, 0);
    emitter->gravity = 0;
    emitter->start(true, 1);
    emitter->update();
    const double px = pool[0]->x, py = pool[0]->y;
    EXPECT_EQ(px, 198);
    EXPECT_EQ(py, 98);
    emitter->x = 50;
    emitter->update();
    MrlSprite anchor(10, 20);
    emitter->at(anchor);
    emitter->update();
    EXPECT_EQ(pool[0]->x, px);
    EXPECT_EQ(pool[0]->y, py);
    EXPECT_EQ(emitter->x, 10 + anchor.origin.x);
}

// A range whose ends are equal gives its value without a draw, so a launch uses up two random
// numbers. Setting the seed back and drawing twice must therefore end on the same seed.
TEST_F(MrlEmitterTest, EqualRangesTakeNoRandomNumbers) {
    fill(1);
    emitter->setXSpeed(30, 30);
    emitter->setYSpeed(-20, -20);
    emitter->setRotation(0, 0);
    emitter->setMinScale(2, 3);
    emitter->setMaxScale(2, 3);
    emitter->setAlphaVelocity(-1, -1);
    emitter->particleDrag = MrlPoint(5, 6);
    emitter->gravity = 12;
    emitter->start(true, 1);
    const double seedBefore = MrlUtil::_seed;
    // The size is 0, but the position still draws one number per axis.
    emitter->emitParticle();
    const double afterOne = MrlUtil::_seed;
    MrlUtil::_seed = seedBefore;
    MrlUtil::random();
    MrlUtil::random();
    EXPECT_EQ(MrlUtil::_seed, afterOne);
    const auto& p = *pool[0];
    EXPECT_EQ(p.velocity.x, 30);
    EXPECT_EQ(p.velocity.y, -20);
    EXPECT_EQ(p.angularVelocity, 0);
    EXPECT_EQ(p.angle, 0);
    EXPECT_EQ(p.scale.x, 2);
    EXPECT_EQ(p.scale.y, 3);
    EXPECT_EQ(p.alphaVelocity, -1);
    EXPECT_EQ(p.acceleration.y, 12);
    EXPECT_EQ(p.drag.x, 5);
}

// With a width of 10 the corner of a particle lies from 200 - 2 = 198 up to, but not including,
// 208. Each scale axis has its own range, 0.5 to 1.5 for x and 1 to 2 for y.
TEST_F(MrlEmitterTest, RangesBoundTheDraws) {
    // Unseeded: uniform draws in [0, 1).
    MrlUtil::_seed = std::numeric_limits<double>::quiet_NaN();
    fill(30);
    emitter->setSize(10, 6);
    emitter->setMinScale(0.5, 1);
    emitter->setMaxScale(1.5, 2);
    emitter->start(true, 1);
    emitter->update();
    for (auto& p : pool) {
        EXPECT_GE(p->velocity.x, -100 - 1e-9);
        EXPECT_LE(p->velocity.x, 100 + 1e-9);
        EXPECT_GE(p->angle, -180);
        EXPECT_LT(p->angle, 180);
        EXPECT_GE(p->x, 198);
        EXPECT_LT(p->x, 208);
        EXPECT_GE(p->scale.x, 0.5);
        EXPECT_LT(p->scale.x, 1.5);
        EXPECT_GE(p->scale.y, 1);
        EXPECT_LT(p->scale.y, 2);
    }
}

TEST_F(MrlEmitterTest, CreateSpritesFillsThePoolFromAStripOfFrames) {
    MrlImageClass strip{"test.Strip", [] { return testimages::makeNumbered(24, 8, 8, 8); }};
    // The 24 pixel strip holds three frames of 8 pixels, so a frame index stays below 3. The
    // factor 0.5 shrinks the hit box to 4 pixels, and the offset of 2 centres it in the frame.
    emitter->createSprites(strip, 6, 0, true, 0.5);
    ASSERT_EQ(emitter->members.size(), 6u);
    for (auto& m : emitter->members) {
        auto* s = dynamic_cast<MrlSprite*>(m.get());
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->exists);
        EXPECT_EQ(s->frameWidth, 8);
        EXPECT_LT(s->getFrame(), 3);
        EXPECT_EQ(s->width, 4);
        EXPECT_EQ(s->offset.x, 2);
        EXPECT_EQ(s->scrollFactor, emitter->scrollFactor);
    }
    // A second call replaces the pool instead of adding to it: 3 members remain, not 9.
    emitter->createSprites(strip, 3, 8, true);
    ASSERT_EQ(emitter->members.size(), 3u);
    auto* rotated = dynamic_cast<MrlSprite*>(emitter->members[0].get());
    EXPECT_GT(rotated->_bakedRotation, 0);
}

// Removing the emitter by hand has the same effect as its own expiry: the members are dropped and
// their pixels released.
TEST_F(MrlEmitterTest, RemovalByTheScreenDestroysIt) {
    fill(3);
    MrlState screen;
    screen.create();
    screen.add(emitter);
    emitter->start();
    emitter->update();
    screen.remove(emitter);
    EXPECT_TRUE(emitter->members.empty());
    EXPECT_FALSE(pool[0]->getPixels());
    screen.destroy();
}
