#pragma once

#include "SaveBlocks.h"

#include <cstdint>
#include <memory>
#include <string>

namespace mirel {
class MrlState;
}
namespace dv {
class DvPlayer;
class DvWorld;
class DvLevel;
} // namespace dv

namespace soak {

// One game without a window: the engine's statics for a 480 x 320 display,
// the tables, a screen, the item rules and an in-memory store, then a world
// with a hero on a floor. Only one lives at a time.
class Session {
public:
    // The hero classes of the tables.
    static const char* const Classes[3];

    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A new game: the floor of the index built from the seed, with a hero of
    // the class standing on its start.
    void newGame(uint64_t seed, const std::string& classId, int floorIndex);
    // The whole save of the game in play.
    SaveBlocks save();
    // Replaces the game by the one saved; false (the message set) when the
    // save is refused.
    bool load(const SaveBlocks& blocks, std::string& message);
    void endGame();

    mirel::MrlState* screen() const { return m_screen.get(); }
    const std::shared_ptr<dv::DvWorld>& world() const { return m_world; }
    const std::shared_ptr<dv::DvPlayer>& hero() const { return m_hero; }
    std::shared_ptr<dv::DvLevel> level() const;
    // Runs the tweens and timers for that many seconds of the game's clock.
    void advance(double seconds);

    // Set by the game: the hero's last life is gone, or the last floor's
    // ending has begun.
    bool gameOver = false;

private:
    std::shared_ptr<mirel::MrlState> m_screen;
    std::shared_ptr<dv::DvWorld> m_world;
    std::shared_ptr<dv::DvPlayer> m_hero;
    int64_t m_now = 0;
};

} // namespace soak
