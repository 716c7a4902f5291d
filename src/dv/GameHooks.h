#pragma once

#include "mirel/MrlPoint.h"
#include "mirel/MrlRect.h"

#include <functional>
#include <memory>
#include <optional>

namespace dv {

class DvLevel;
class Level;

// Calls from the world and the level into the parts of the game that sit
// above them (the heads-up display, its panels, the spell factory, the
// floor builder). Each is empty until its part installs it; an empty hook
// does what the game does while no play screen runs.
class GameHooks {
public:
    // The screen rectangle of the map view; none while there is no HUD, and
    // the camera then centres on the screen.
    static std::function<std::optional<mirel::MrlRect>()> mapFrame;
    // While the map panel is the current panel: the pointer's offset in
    // tiles from the centre of the hero's cell on the panel; none otherwise.
    static std::function<std::optional<mirel::MrlPoint>()> mapPanelPointerOffset;
    // Takes the name popups of a level's monsters off the HUD.
    static std::function<void(Level&)> removePopups;
    // Refills the pool of spells not yet placed in the dungeon.
    static std::function<void()> resetRemainingSpells;
    // Builds the floor of an index in place of the generator (tests and
    // tools that lay out their own floors); empty in the game.
    static std::function<std::shared_ptr<DvLevel>(int index)> buildLevel;
    // The play screen's boss ending, started when the last floor is cleared.
    static std::function<void()> startBossAnim;

    // Runs before the floor in play is destroyed, which stops every tween:
    // ends what would be cut half-way.
    static std::function<void()> beforeFloorChange;
    // Whether the save after the stairs may be written; empty: it may.
    static std::function<bool()> mayAutosave;

    // Empties every hook (test fixtures).
    static void reset();
};

} // namespace dv
