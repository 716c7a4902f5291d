#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dv {
class DvActor;
class Level;
} // namespace dv

namespace soak {

// The rules every turn of a game must keep: each creature (the hero and every
// monster of the floor) stands in exactly its own tile's list and in no
// other, on a cell it can walk on, with hp at most its maximum; the floor's
// list holds only living monsters, once each; and a creature that died or
// left the floor never acts again.
class Invariants {
public:
    // Checks the floor in play with its hero; the faults found, readable.
    std::vector<std::string> check(dv::Level& level, const std::shared_ptr<dv::DvActor>& hero);
    // Forgets every creature watched so far (a new floor, a loaded game).
    void reset();

private:
    // A creature that has left the floor: what it held when it left, which
    // must never change again.
    struct Departed {
        std::weak_ptr<dv::DvActor> creature;
        int actionPoints;
        int hp;
        bool hadTile;
        double tileX, tileY;
        size_t timers;
    };
    void watch(const std::shared_ptr<dv::DvActor>& creature);

    std::vector<std::pair<const dv::DvActor*, std::weak_ptr<dv::DvActor>>> m_watched;
    std::set<const dv::DvActor*> m_watchedSet;
    std::vector<Departed> m_departed;
    // Faults noticed by the listeners between checks.
    std::shared_ptr<std::vector<std::string>> m_pending = std::make_shared<std::vector<std::string>>();
};

} // namespace soak
