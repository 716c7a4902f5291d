#pragma once

#include "mirel/MrlPoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace mirel {
class MrlState;
}

namespace dv {

class DvActor;
class Loot;

// Where creature rules reach the display, the hero and the floor builder.
// Each is empty until the part of the game that owns it installs it; an
// empty one does nothing (or answers as noted), which is what the rules need
// while no play screen runs.
struct DvActorHooks {
    // A floating text over the creature in 0xRRGGBB.
    static inline std::function<void(DvActor&, const std::string&, uint32_t)> showEffectText;
    // Hides every tooltip of the display.
    static inline std::function<void()> hidePopups;
    // Gives a creature that joined the floor its health bar.
    static inline std::function<void(const std::shared_ptr<DvActor>&)> addHealthBar;
    // Redraws the map panel.
    static inline std::function<void()> updateMapPanel;
    // A spell's particle burst at the creature's centre, in its colours.
    static inline std::function<void(DvActor&)> spellBurst;
    // Makes a monster of the floor index's kind on the tile and enters it in
    // the level (and the screen when asked); null when none could be made.
    static inline std::function<std::shared_ptr<DvActor>(mirel::MrlState*, const mirel::MrlPoint&, int, bool)>
        createAndAddMob;
    // Busts the loot with the world's floor index when it is a chest; false
    // (nothing done) otherwise. The hero's step and attackObject call it.
    static inline std::function<bool(mirel::MrlState*, const std::shared_ptr<Loot>&)> bustChest;
    // The registered hero's experience rules: gains, level (1 when empty),
    // experience (0 when empty) and the display's health bars.
    static inline std::function<void(int)> gainExperience;
    static inline std::function<int()> heroLevel;
    static inline std::function<int()> heroXp;
    static inline std::function<void()> updatePlayerHealthBars;
    // Charges every equipped spell of the creature to full and redraws its
    // icon's charge.
    static inline std::function<void(DvActor&)> chargeSpells;

    // Empties every hook (test fixtures).
    static void reset();
};

} // namespace dv
