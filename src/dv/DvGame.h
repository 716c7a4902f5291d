#pragma once

#include "dv/DvPlayer.h"
#include "dv/DvWorld.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace mirel {
class MrlState;
}

namespace dv {

// The whole game without its screens: a world and a hero built, saved,
// checked and loaded through plain calls, and played a turn at a time
// through DvHeroTurn. Tools, the benchmarks and tests drive a game through
// it; the play screen does the same steps around its display. Needs the
// tables loaded.
class DvGame {
public:
    // The hero's 25 slots in the inventory's order (5 potion, 5 spell,
    // shoes, gloves, armor, jewelry, weapon, hat, 9 backpack), without cells.
    static void addHeroSlots(DvPlayer& hero);

    // A new game: the random source seeded when a seed is given, a world
    // whose floor of the index is built, a hero of the class with its slots,
    // its starting kit and full spells, registered, standing on the start
    // with its view computed. With a screen the floor and the hero are on it.
    // Ends any game that runs.
    static std::shared_ptr<DvPlayer> newGame(const std::string& classId, mirel::MrlState* screen,
                                             int floorIndex = 0, std::optional<uint32_t> seed = std::nullopt);
    // The running game into the store, whole; false leaves the previous save.
    static bool save();
    // The store's save checked without building anything: none when it
    // would load, else the reason (also when the store holds no save).
    static std::optional<std::string> checkSave();
    // Ends any game that runs, then resumes the store's save: the save read
    // and checked once, whole; then a world whose first floor is not
    // populated and a hero of the saved class with its slots, the floor
    // entered, and the floor's and the hero's records applied. A save that
    // fails the check is refused before anything is built (logged, left on
    // disk): false, with the reason in refusal when asked.
    static bool load(mirel::MrlState* screen, std::string* refusal = nullptr);
    // Tears the running game down: the world with its floor, and the hero.
    static void endGame();

    static std::shared_ptr<DvWorld> world();
    static std::shared_ptr<DvPlayer> hero();

private:
    static void enter(mirel::MrlState* screen);
};

} // namespace dv
