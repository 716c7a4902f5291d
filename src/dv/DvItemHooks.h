#pragma once

#include "mirel/MrlPoint.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace mirel {
class MrlState;
}

namespace dv {

class DvActor;
class DvItem;

// Where items, the bag and the hero reach the play screen and its display.
// Each is empty until the part of the game that owns it installs it; an
// empty one does nothing (or answers as noted), which is what the rules need
// while no play screen runs.
struct DvItemHooks {
    // Whether the current screen is a play screen; false when empty, so
    // nothing is ready to use off the play screen.
    static inline std::function<bool()> isPlayScreen;
    // Ends the hero's turn on the current screen.
    static inline std::function<void()> passTurn;
    // A notification in 0xRRGGBB.
    static inline std::function<void(const std::string&, uint32_t)> showTextNotification;
    // Enters targeting with the item (leaves it for null), and places the
    // cursor on a tile.
    static inline std::function<void(const std::shared_ptr<DvItem>&)> setTargeting;
    static inline std::function<void(const mirel::MrlPoint&)> setTargetingPos;
    // Launches the projectile of an aimed cast; its arrival calls the item's
    // completeUseOn. Empty: the cast lands at once.
    static inline std::function<void(const std::shared_ptr<DvActor>&, const std::shared_ptr<DvActor>&,
                                     const platform::BitmapPtr&, const std::shared_ptr<DvItem>&)>
        shootXBall;
    // A spell burst at a pixel position, in the colours of the picture.
    static inline std::function<void(double, double, const platform::BitmapPtr&)> spellBurst;
    // Flashes the display's inventory button.
    static inline std::function<void()> flashInventoryButton;
    // Gives a creature that joined the floor its health bar.
    static inline std::function<void(const std::shared_ptr<DvActor>&)> addHealthBar;
    // Makes a mirror copy of the creature on the tile, on its side, and
    // enters it in the level and the screen; null when none was made.
    static inline std::function<std::shared_ptr<DvActor>(mirel::MrlState*, const std::shared_ptr<DvActor>&,
                                                         const mirel::MrlPoint&, int)>
        createAndAddMirror;
    // Moves the monsters away from the floor's start when the hero dies with
    // a life left.
    static inline std::function<void()> protectRespawnPoint;
    // Refreshes the display's health bars of the hero.
    static inline std::function<void(DvActor&)> updatePlayerHealthBars;
    // Switches to the game-over screen after the hero's last death.
    static inline std::function<void()> gameOver;

    // Empties every hook (test fixtures).
    static void reset();
};

} // namespace dv
