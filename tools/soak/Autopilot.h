#pragma once

#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace mirel {
class MrlState;
class MrlPoint;
} // namespace mirel
namespace dv {
class DvItem;
class DvLevel;
class DvPlayer;
class DvWorld;
} // namespace dv

namespace soak {

class Session;

// A simple player for the session's hero, acting through the game's own
// hero turn (dv::DvHeroTurn) as the play screen does: it fights a monster
// beside it, drinks a potion when hurt, casts a ready spell at a monster in
// sight, busts chests and picks things up, walks to what it knows of and to
// the edge of what it has not seen, opens doors, and takes the stairs once
// nothing else is left to do. While it lives the session's view hands it
// what an item's use asks of the play screen (the turn, the aim).
class Autopilot {
public:
    // None: the hero is falling or off the floor, and no turn passed.
    enum class Outcome { None, Acted, Waited, TookStairs };

    explicit Autopilot(Session& session);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // One hero action and the world's turn after it. Nothing is done for a
    // dying hero (the caller lets its fall run out).
    Outcome turn();
    // The end of an action: the game's hero turn.
    void passTurn(bool door = false);
    // An item's use enters targeting with it (leaves it for none), and
    // places the cursor.
    void aimWith(const std::shared_ptr<dv::DvItem>& item);
    void cursorAt(const mirel::MrlPoint& tile);

    // Whether the hero may take the stairs when it stands on them with
    // nothing else to do (false: it waits for the floor to be cleared).
    bool useStairs = true;

private:
    std::shared_ptr<dv::DvLevel> level() const;
    bool fightBeside();
    bool drinkWhenHurt();
    bool castAtSight();
    bool pickUpHere();
    // One step toward the nearest thing worth going to; false when nothing is.
    bool walk();
    bool tryToActInDirection(int dx, int dy);
    bool confirmTarget();

    Session& m_session;
    mirel::MrlState* m_screen;
    std::shared_ptr<dv::DvWorld> m_world;
    std::shared_ptr<dv::DvPlayer> m_hero;
    // The item being aimed (targeting) and where the cursor is.
    std::shared_ptr<dv::DvItem> m_aiming;
    std::optional<std::pair<int, int>> m_cursor;
    bool m_tookStairs = false;
    // Of the floor in play: tiles whose top item the bag could not take, and
    // tiles the hero has stood on (no longer an edge worth walking to).
    void forgetOtherFloors(const std::shared_ptr<dv::DvLevel>& floor);
    std::set<std::pair<int, int>> m_refused;
    std::set<std::pair<int, int>> m_visited;
    std::weak_ptr<dv::DvLevel> m_memoryOf;
};

} // namespace soak
