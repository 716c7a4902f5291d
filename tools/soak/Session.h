#pragma once

#include "SaveBlocks.h"

#include <cstdint>
#include <memory>
#include <string>

namespace mirel {
class MrlState;
}
namespace platform {
class LocalStoreMemory;
}
namespace dv {
class DvPlayer;
class DvWorld;
class DvLevel;
} // namespace dv

namespace soak {

class Autopilot;

// The headless frame around the game's own API (dv::DvGame): the engine's
// statics for a 480 x 320 display, the tables, a screen, the game's view
// (dv::GameView) and a store in memory, so that no save reaches the
// player's own. Only one lives at a time.
class Session {
public:
    // The hero classes of the tables.
    static const char* const Classes[3];

    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A new game on the floor of the index built from the seed.
    void newGame(uint32_t seed, const std::string& classId, int floorIndex);
    // The whole save of the game in play, as the store receives it; throws
    // std::runtime_error when the game refuses to save.
    SaveBlocks save();
    // The same written into memory only, as the game's save writes it.
    SaveBlocks snapshot();
    // Replaces the game by the saved one through the game's check and
    // loader; false, with the reason, when the save is refused.
    bool load(const SaveBlocks& blocks, std::string& refusal);
    // The same from whatever store is installed (a crash test's database).
    bool loadFromStore(std::string& refusal);
    // Puts the session's own store in memory back in place.
    void useMemoryStore();
    void endGame();

    mirel::MrlState* screen() const { return m_screen.get(); }
    std::shared_ptr<dv::DvWorld> world() const;
    std::shared_ptr<dv::DvPlayer> hero() const;
    std::shared_ptr<dv::DvLevel> level() const;
    // Runs the tweens and timers for that many seconds of the game's clock.
    void advance(double seconds);

    // Set by the game: the hero's last life is gone; the last floor's
    // ending has begun.
    bool gameOver = false;
    bool ending = false;

    // The autopilot that plays the hero now takes what an item's use asks
    // of the play screen; a pilot leaving lets go only of its own place (a
    // new pilot may already have taken it).
    void setPilot(Autopilot* pilot);
    void leavePilot(const Autopilot* pilot);

private:
    class View;
    std::shared_ptr<View> m_view;
    std::shared_ptr<mirel::MrlState> m_screen;
    std::shared_ptr<platform::LocalStoreMemory> m_store;
    int64_t m_now = 0;
};

} // namespace soak
