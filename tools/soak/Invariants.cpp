/*
 * Checks the state of a floor between turns and reports broken rules as readable text. A check
 * compares two views of the same creatures, the floor's list with the hero and the lists held by
 * the tiles, then compares creatures that have left with a snapshot of them. Acts between checks
 * are caught by listeners, which add to m_pending for the next check to hand over. Creatures are
 * held weakly throughout, so watching does not prolong their lives.
 */
#include "Invariants.h"

#include "dv/DvActor.h"
#include "dv/DvMob.h"
#include "world/Level.h"
#include "world/Tile.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace soak {

namespace {

std::string nameOf(const dv::DvActor& c) {
    std::ostringstream out;
    out << (c.isHero() ? "hero" : c.name.value_or("monster"));
    if (const auto pos = c.getTilePos()) out << " at (" << pos->x << ", " << pos->y << ")";
    return out.str();
}

// A creature that may not take a step or swing: gone from the floor, or
// killed and not the hero (the hero falls and gets up again by its own timer).
bool mayNotAct(const dv::DvActor& c) {
    // The three conditions are alternatives: a monster still on its tile but at 0 hp may not act
    // either.
    return !c.isHero() && (c.isGone() || c.hp <= 0 || !c.isOnLevel());
}

} // namespace

void Invariants::reset() {
    m_watched.clear();
    m_watchedSet.clear();
    m_departed.clear();
    m_pending->clear();
}

void Invariants::watch(const std::shared_ptr<dv::DvActor>& creature) {
    // Check calls this for the same creatures every time. The set of addresses lets the listeners
    // be added only on the first call.
    if (!m_watchedSet.insert(creature.get()).second) return;
    m_watched.emplace_back(creature.get(), creature);
    // Steps and missed blows are the acts a listener sees; a dead creature
    // must take neither.
    std::weak_ptr<std::vector<std::string>> pending = m_pending;
    // The listener holds the fault list weakly, so a creature that outlives this object finds the
    // list gone and does nothing.
    creature->addOnMove([pending](dv::DvActor& c) {
        if (auto faults = pending.lock(); faults && mayNotAct(c))
            faults->push_back(nameOf(c) + " moved after it died");
    });
    creature->addOnAttackMiss([pending](dv::DvActor& attacker, dv::DvActor&) {
        if (auto faults = pending.lock(); faults && mayNotAct(attacker))
            faults->push_back(nameOf(attacker) + " attacked after it died");
    });
}

std::vector<std::string> Invariants::check(dv::Level& level, const std::shared_ptr<dv::DvActor>& hero) {
    std::vector<std::string> faults = std::move(*m_pending);
    // A moved-from vector has unspecified contents, so it is emptied explicitly. The vector object
    // itself stays in place, because the listeners point to it.
    m_pending->clear();
    auto fault = [&](const std::string& text) { faults.push_back(text); };

    std::vector<std::shared_ptr<dv::DvActor>> creatures;
    if (hero) creatures.push_back(hero);
    // Holds monsters only. The hero is not entered, which is why the departure test further down
    // names it separately.
    std::set<const dv::DvActor*> onFloor;
    for (const auto& mob : level.mobs) {
        auto creature = std::dynamic_pointer_cast<dv::DvActor>(mob);
        if (!creature) {
            fault("a monster of the floor's list is not a creature");
            continue;
        }
        if (!onFloor.insert(creature.get()).second)
            fault(nameOf(*creature) + " is twice in the floor's list");
        if (creature->isGone()) fault(nameOf(*creature) + " is gone but still in the floor's list");
        if (creature->hp <= 0) fault(nameOf(*creature) + " is dead but still in the floor's list");
        creatures.push_back(creature);
    }

    // Where each creature appears in the tiles' lists.
    std::map<const dv::Actor*, std::vector<std::pair<int, int>>> seenAt;
    for (int y = 0; y < level.heightInTiles; ++y)
        for (int x = 0; x < level.widthInTiles; ++x) {
            const dv::Tile* tile = level.getGameTile(x, y);
            if (!tile) continue;
            for (const auto& actor : tile->actors)
                seenAt[actor.get()].emplace_back(x, y);
        }

    for (const auto& c : creatures) {
        // Converted to the base pointer type that the tile lists are keyed by, so that both sides
        // look up the same address.
        const dv::Actor* key = c.get();
        const auto pos = c->getTilePos();
        // Indexing creates an empty entry for a creature found in no tile, which is then reported
        // as being in 0 tile lists.
        const auto& places = seenAt[key];
        if (!pos) {
            fault(nameOf(*c) + " has no tile");
        } else {
            const int tx = static_cast<int>(pos->x), ty = static_cast<int>(pos->y);
            // Comparing with the truncated value catches positions between tiles: 4.5 becomes 4
            // and differs. The grid test also has to pass before the cell is asked whether it
            // blocks.
            if (tx != pos->x || ty != pos->y || tx < 0 || ty < 0 || tx >= level.widthInTiles ||
                ty >= level.heightInTiles)
                fault(nameOf(*c) + " stands off the grid");
            else if (level.isBlockingMovement(tx, ty, false))
                fault(nameOf(*c) + " stands on a cell it cannot walk on");
            const bool once = places.size() == 1 && places[0] == std::make_pair(tx, ty);
            if (!once) {
                std::ostringstream out;
                out << nameOf(*c) << " is in " << places.size() << " tile lists";
                for (const auto& [x, y] : places)
                    out << " (" << x << ", " << y << ")";
                fault(out.str());
            }
        }
        if (c->hp > c->maxHp)
            fault(nameOf(*c) + " has hp " + std::to_string(c->hp) + " above its maximum " +
                  std::to_string(c->maxHp));
        // Creatures accounted for are taken out, so what remains in the map afterwards belongs to
        // neither the hero nor the floor's list.
        seenAt.erase(key);
        watch(c);
    }
    for (const auto& [actor, places] : seenAt) {
        if (places.empty()) continue;
        std::ostringstream out;
        out << "a creature neither the hero nor on the floor's list stands in the list of ("
            << places[0].first << ", " << places[0].second << ")";
        fault(out.str());
    }

    // Creatures that left since the last check are frozen from now on.
    for (auto it = m_watched.begin(); it != m_watched.end();) {
        auto c = it->second.lock();
        // A creature already destroyed cannot act again and is just dropped. One that still exists
        // but is off the floor's list gets a snapshot.
        if (!c || (c != hero && !onFloor.count(c.get()))) {
            if (c) {
                const auto pos = c->getTilePos();
                m_departed.push_back({c, c->actionPoints, c->hp, pos != nullptr, pos ? pos->x : 0,
                                      pos ? pos->y : 0, c->timers.size()});
            }
            // The address is released too: a later creature may be allocated at the same one and
            // must be watched as new.
            m_watchedSet.erase(it->first);
            it = m_watched.erase(it);
        } else {
            ++it;
        }
    }
    // Creatures recorded a moment ago pass through here as well and match their own snapshot. The
    // snapshot is not updated after a fault, so a changed creature is reported at each check while
    // it exists.
    for (auto it = m_departed.begin(); it != m_departed.end();) {
        auto c = it->creature.lock();
        if (!c) {
            it = m_departed.erase(it);
            continue;
        }
        const auto pos = c->getTilePos();
        if (c->actionPoints != it->actionPoints || c->hp != it->hp || c->timers.size() != it->timers ||
            (pos != nullptr) != it->hadTile || (pos && (pos->x != it->tileX || pos->y != it->tileY)))
            fault(nameOf(*c) + " changed after it left the floor");
        ++it;
    }
    return faults;
}

} // namespace soak
