/*
 * Builds three kinds of particle burst: grey pieces for a chest, red ones for an injury and
 * coloured balls for a spell. Each constructor sets how its particles change, then makeSprites()
 * fills the pool with hidden sprites, so that start() finds them ready. Chest and injury bursts
 * share one cached picture per kind, while a spell draws a new ball for each sprite.
 */
#include "dv/effects/DvEffects.h"

#include "mirel/DvGraphicKey.h"
#include "mirel/GraphicCache.h"
#include "mirel/MrlGradient.h"
#include "mirel/MrlUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dv {

namespace {

constexpr double QUARTER_TURN = std::numbers::pi / 2;

// Calls make only when the key is not in the cache yet, so later bursts reuse the first picture.
platform::BitmapPtr cached(const mirel::DvGraphicKey& key, platform::BitmapPtr (*make)()) {
    if (!mirel::GraphicCache::checkBitmapCache(key)) mirel::GraphicCache::addBitmapData(*make(), &key);
    return mirel::GraphicCache::getBitmap(key);
}

platform::BitmapPtr chestParticle() {
    return mirel::MrlGradient::RectData(12, 12, {0xE1E1E1, 0x5E5E5E}, {}, {0.7, 0.55}, QUARTER_TURN, 12);
}

platform::BitmapPtr injureParticle() {
    return mirel::MrlGradient::CircleData(4, {0xDD1111, 0x3E0101}, {}, {1, 0.65});
}

} // namespace

void DvEffectBurst::start(bool burst, double lifespan, int count) {
    mirel::MrlEmitter::start(burst, lifespan, count);
}

// Drops earlier members, so the pool holds exactly count sprites. picture is called once per
// sprite, which leaves it to the caller whether they share a bitmap.
template <class Make> void DvEffectBurst::makeSprites(int count, Make&& picture) {
    members.clear();
    for (int i = 0; i < count; ++i) {
        auto particle = std::make_shared<mirel::MrlSprite>();
        particle->loadSuppliedGraphic(picture());
        particle->exists = false;
        particle->visible = false;
        particle->scrollFactor = scrollFactor;
        add(particle);
    }
}

DvEffectChest::DvEffectChest(double x0, double y0) : DvEffectBurst(x0, y0) {
    gravity = 0;
    setAlphaVelocity(-5, -2);
    const auto picture = cached(mirel::DvGraphicKey::ChestEffectParticle, &chestParticle);
    makeSprites(POOL, [&] { return picture; });
}

DvEffectInjure::DvEffectInjure(double x0, double y0) : DvEffectBurst(x0, y0) {
    gravity = 0;
    setAlphaVelocity(-5, -2);
    const auto picture = cached(mirel::DvGraphicKey::InjureEffectParticle, &injureParticle);
    makeSprites(POOL, [&] { return picture; });
}

DvEffectSpell::DvEffectSpell(double x0, double y0, const platform::BitmapPtr& picture)
    : DvEffectBurst(x0, y0) {
    gravity = 0;
    // Both ends of the range are negative: the balls shrink at differing rates, where the other
    // two bursts fade.
    minParticleScaleVelocity = mirel::MrlPoint(-4, -4);
    maxParticleScaleVelocity = mirel::MrlPoint(-2, -2);
    // One ball sizes the pool and is not shown.
    getBall(picture.get());
    makeSprites(POOL, [&] { return getBall(picture.get()); });
}

uint32_t DvEffectSpell::randomColorBiased(const platform::Bitmap* picture, double u, double v,
                                          double spread) {
    // With random() between 0 and 1, a spread of 0.25 about 0.5 gives 0.375 to 0.625, columns 6 to
    // 9 of a picture 16 wide. Both draws come before the picture is checked, so each call uses two
    // random numbers even without one.
    u += spread * (mirel::MrlUtil::random() - 0.5);
    v += spread * (mirel::MrlUtil::random() - 0.5);
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return 0;
    u = std::clamp(u, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    // A u of 1.0 on a width of 16 gives column 16, which min brings back to 15, the last one.
    const int column = std::min(static_cast<int>(std::floor(u * picture->width())), picture->width() - 1);
    const int row = std::min(static_cast<int>(std::floor(v * picture->height())), picture->height() - 1);
    const uint32_t argb = picture->getPixel32(column, row);
    // A fully transparent pixel counts as black whatever colour it carries; otherwise only the
    // alpha is dropped.
    return (argb >> 24) == 0 ? 0 : argb & 0xFFFFFF;
}

// The bottom colour comes from an area twice as wide and high as the top one, so it strays further
// from the middle of the picture.
platform::BitmapPtr DvEffectSpell::getBall(const platform::Bitmap* picture) {
    const uint32_t top = randomColorBiased(picture, 0.5, 0.5, 0.25);
    const uint32_t bottom = randomColorBiased(picture, 0.5, 0.5, 0.5);
    return mirel::MrlGradient::RectData(9, 9, {top, bottom}, {}, {1, 1}, QUARTER_TURN, 9);
}

} // namespace dv
