#pragma once

#include "mirel/MrlUIBar.h"

#include <memory>

namespace dv {

class DvActor;

// Where a vital bar lives: under a creature, moving with it (DEFAULT); the
// hero's information view (INFO); under the hero, fixed to the screen and
// moved by the display every frame (CENTRAL).
enum class BarType { DEFAULT = 0, INFO = 1, CENTRAL = 2 };

// A gauge that shows one value of a creature and refreshes itself from it.
class DvVitalBar : public mirel::MrlUIBar {
public:
    std::weak_ptr<DvActor> actor;
    BarType type = BarType::DEFAULT;

    DvVitalBar(const std::shared_ptr<DvActor>& creature, double x, double y, double width, double height,
               BarType barType);

    // Refresh from the creature; the amount (a wound's damage, the
    // experience gained) is not used.
    virtual void updateValue(int amount = 0) = 0;
    // The gauge's destroy, then the creature is forgotten.
    void destroy() override;

protected:
    // The steps every bar shares once it is held: mounted on its creature
    // when it is a creature's own bar, scroll factor (1, 1), depth 5, colours.
    void setUp(uint32_t barColour);
    // The first value, shown without a tween: a bar starts at its value.
    void startAtValue();
};

// The health of a creature, in red. A creature's own bar shows only while
// the creature is wounded and alive.
class DvHealthBar : public DvVitalBar {
public:
    // Makes the bar, registers it on the creature's wounds and as the
    // creature's (or the hero's information or central) health bar.
    static std::shared_ptr<DvHealthBar> create(const std::shared_ptr<DvActor>& creature, double x, double y,
                                               double width, double height,
                                               BarType barType = BarType::DEFAULT);
    using DvVitalBar::DvVitalBar;

    void setPercentToHp();
    void updateValue(int amount = 0) override;
};

// The hero's progress from its level's experience threshold to the next,
// in green; it always shows the registered hero.
class DvXpBar : public DvVitalBar {
public:
    static std::shared_ptr<DvXpBar> create(const std::shared_ptr<DvActor>& creature, double x, double y,
                                           double width, double height, BarType barType = BarType::DEFAULT);
    using DvVitalBar::DvVitalBar;

    void setPercentToXp();
    void updateValue(int amount = 0) override;
};

using DvHealthBarPtr = std::shared_ptr<DvHealthBar>;
using DvXpBarPtr = std::shared_ptr<DvXpBar>;

} // namespace dv
