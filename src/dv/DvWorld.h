#pragma once

#include "world/World.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dv {

class DvLevel;

// The world of a running game: builds floor 0 at construction and the next
// floor each time the hero takes the stairs.
class DvWorld : public World {
public:
    // Run in the order added after each new floor exists, before it is on
    // the screen; dropped by destroy.
    std::optional<std::vector<std::function<void()>>> onNewLevel;

    // Builds the floor of an index in place of the generator, for tests that
    // lay out their own floors; empty in the game.
    static inline std::function<std::shared_ptr<DvLevel>(int index)> floorBuilder;

    // Refills the pool of spells not yet placed, then builds floor 0 without
    // music, unpopulated while a saved game is being resumed (its record
    // then fills it). Neither runs callbacks nor puts the floor on a screen.
    explicit DvWorld(bool loadingGame = false);

    void addOnNewLevel(std::function<void()> callback);
    // Destroys the floor in play, builds the one of the index and runs the
    // new-level callbacks.
    void goToLevel(int floorIndex, bool music = true, bool populate = true);
    // The next floor: built, labelled, put on the current screen under
    // everything else, viewed by the hero, and saved 0.2 s later.
    void goToNextLevel() override;
    void destroy() override;

    std::shared_ptr<DvLevel> getLevel() const;
};

} // namespace dv
