/*
 * Keeps gauges in step with a creature's health and the hero's experience. Each create function
 * makes the bar, then runs the shared set-up, registers the bar where its owner will look for it
 * and shows the first value. Later changes come in through updateValue, which reads the current
 * figures afresh and decides whether the bar is visible. Bars hold their creature weakly, so they
 * never prolong its life.
 */
#include "dv/ui/DvVitalBar.h"

#include "data/Registery.h"
#include "dv/DvActor.h"
#include "dv/DvPlayer.h"
#include "dv/EffectiveStats.h"

namespace dv {

namespace {
constexpr uint32_t FRAME_COLOUR = 0xFF444444;
constexpr uint32_t INTERIOR_COLOUR = 0xFF000000;
constexpr uint32_t HEALTH_COLOUR = 0xFFFF0000;
constexpr uint32_t XP_COLOUR = 0xFF59C65E;

void show(mirel::MrlGroup& bar, bool shown) {
    bar.visible = shown;
    bar.setChildrenVisibility(shown);
}
} // namespace

DvVitalBar::DvVitalBar(const std::shared_ptr<DvActor>& creature, double x0, double y0, double w, double h,
                       BarType barType)
    : mirel::MrlUIBar(x0, y0, w, h), actor(creature), type(barType) {}

void DvVitalBar::setUp(uint32_t barColour) {
    const auto creature = actor.lock();
    if (type == BarType::DEFAULT && creature) mount(creature);
    // In place: the gauge's parts share the point.
    scrollFactor->x = scrollFactor->y = 1;
    zIndex = 5;
    setFrameColor(FRAME_COLOUR);
    setInteriorColor(INTERIOR_COLOUR);
    setBarColor(barColour);
}

// The tween is off just for the first value, so a creature at half health starts with a half-full
// bar instead of one sliding there.
void DvVitalBar::startAtValue() {
    setTween(false);
    updateValue();
    setTween(true);
}

void DvVitalBar::destroy() {
    if (_destroyed) return;
    mirel::MrlUIBar::destroy();
    actor.reset();
}

std::shared_ptr<DvHealthBar> DvHealthBar::create(const std::shared_ptr<DvActor>& creature, double x0,
                                                 double y0, double w, double h, BarType barType) {
    auto bar = std::make_shared<DvHealthBar>(creature, x0, y0, w, h, barType);
    bar->setUp(HEALTH_COLOUR);
    if (!creature) return bar;
    std::weak_ptr<DvHealthBar> weak = bar;
    // The creature keeps this function, so it holds the bar weakly; the second test covers a bar
    // that is destroyed but still held somewhere.
    creature->addOnInjure([weak](int damage) {
        if (auto b = weak.lock(); b && !b->_destroyed) b->updateValue(damage);
    });
    auto* hero = dynamic_cast<DvPlayer*>(creature.get());
    if (barType == BarType::DEFAULT)
        creature->healthBar = bar;
    else if (hero && barType == BarType::INFO)
        hero->infoViewHealthBar = bar;
    else if (hero && barType == BarType::CENTRAL)
        hero->centralHealthBar = bar;
    bar->startAtValue();
    return bar;
}

void DvHealthBar::setPercentToHp() {
    const auto creature = actor.lock();
    if (!creature) return;
    const int life = creature->getBuff(EffectiveStats::LIFE);
    const int total = creature->hp + life;
    if (!creature->isHero() && total <= 0) show(*this, false);
    // The LIFE buff counts on both sides: hp 10 of 20 with a buff of 5 gives 15 / 25 = 0.6. A
    // maximum of 0 or less gives 0 instead of a division by zero.
    const int most = creature->maxHp + life;
    setPercent(most > 0 ? static_cast<double>(total) / most : 0);
}

void DvHealthBar::updateValue(int) {
    const auto creature = actor.lock();
    if (!creature || _destroyed) return;
    setPercentToHp();
    if (creature->isHero()) return;
    // Wounded compares the plain figures, while alive includes the buff: with hp 0 of 20 and a
    // buff of 5 the bar still shows, at 0.2.
    const bool wounded = creature->hp < creature->maxHp;
    const bool alive = creature->hp + creature->getBuff(EffectiveStats::LIFE) > 0;
    show(*this, wounded && alive);
}

std::shared_ptr<DvXpBar> DvXpBar::create(const std::shared_ptr<DvActor>& creature, double x0, double y0,
                                         double w, double h, BarType barType) {
    auto bar = std::make_shared<DvXpBar>(creature, x0, y0, w, h, barType);
    bar->setUp(XP_COLOUR);
    if (auto* hero = dynamic_cast<DvPlayer*>(creature.get())) {
        // Any type other than INFO, the default included, registers as the central bar.
        if (barType == BarType::INFO)
            hero->infoViewXpBar = bar;
        else
            hero->centralXpBar = bar;
    }
    bar->startAtValue();
    return bar;
}

void DvXpBar::setPercentToXp() {
    const auto hero = data::Registery::getPlayer();
    if (!hero) return;
    const double current = hero->currentLevel();
    const double next = hero->nextLevel();
    // Between thresholds 100 and 200, 150 experience gives 0.5. Equal thresholds give 0 and avoid
    // dividing by zero.
    setPercent(next > current ? (hero->xp - current) / (next - current) : 0);
}

void DvXpBar::updateValue(int) {
    if (_destroyed) return;
    setPercentToXp();
    show(*this, true);
}

} // namespace dv
