/*
 * Plays the hero one action at a time against a running session. A turn tries its choices in a
 * fixed order (drink, fight beside, cast, pick up, walk), and the first that acts ends it; if none
 * does, the turn is passed. Using an item may call back into aimWith and cursorAt before
 * tryToActivate returns, so the potion and spell loops look at m_aiming straight afterwards and
 * settle the aim in confirmTarget. Walking is a breadth-first search made afresh each turn, helped
 * by two sets of tiles remembered for the current floor only.
 */
#include "Autopilot.h"

#include "Session.h"

#include "data/Registery.h"
#include "dv/DvBag.h"
#include "dv/DvChest.h"
#include "dv/DvHeroTurn.h"
#include "dv/DvItem.h"
#include "dv/DvItemSlot.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvPlayer.h"
#include "dv/DvWorld.h"
#include "mirel/MrlPoint.h"
#include "mirel/MrlUtil.h"
#include "mirel/Visibility.h"
#include "world/Tile.h"

#include <deque>
#include <vector>

namespace soak {

namespace {

// Right, left, down, up in grid terms, with no diagonals. The order breaks ties: with enemies on
// two sides, the one at x + 1 is struck first.
constexpr int Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

bool isHostile(const dv::DvActor& hero, const dv::DvActor& other) {
    return other.faction != hero.faction && !other.isGhost && !other.isGone() && other.hp > 0;
}

// The first creature on the tile when it is a visible enemy of the hero.
std::shared_ptr<dv::DvActor> enemyOn(const dv::DvActor& hero, const dv::Tile* tile) {
    if (!tile || tile->actors.empty()) return nullptr;
    auto other = std::dynamic_pointer_cast<dv::DvActor>(tile->actors.back());
    if (!other || !isHostile(hero, *other) || tile->visibility != mirel::Visibility::IN_SIGHT) return nullptr;
    return other;
}

bool isChest(const dv::LootPtr& loot) {
    return dynamic_cast<const dv::DvChest*>(loot.get()) != nullptr;
}

} // namespace

// The hero and world are taken here once, while the level is asked for anew through level(). A
// pilot therefore follows its world to another floor, but needs replacing when a load brings a new
// hero. The session is held by reference and must outlive the pilot.
Autopilot::Autopilot(Session& session)
    : m_session(session), m_screen(session.screen()), m_world(session.world()), m_hero(session.hero()) {
    m_session.setPilot(this);
}

Autopilot::~Autopilot() {
    // Passing this names the pilot that leaves: when one replaces another through a unique_ptr,
    // the new one registers before the old one is destroyed.
    m_session.leavePilot(this);
}

// A null item ends targeting and drops the cursor with it. A real item leaves a cursor that is
// already placed alone.
void Autopilot::aimWith(const std::shared_ptr<dv::DvItem>& item) {
    m_aiming = item;
    if (!item) m_cursor.reset();
}

void Autopilot::cursorAt(const mirel::MrlPoint& tile) {
    m_cursor = std::make_pair(static_cast<int>(tile.x), static_cast<int>(tile.y));
}

std::shared_ptr<dv::DvLevel> Autopilot::level() const {
    return m_world ? m_world->getLevel() : nullptr;
}

void Autopilot::passTurn(bool door) {
    dv::DvHeroTurn::passTurn(m_screen, door);
}

Autopilot::Outcome Autopilot::turn() {
    // The helpers below dereference the tile position and the level without asking again, so this
    // test has to come first.
    if (m_hero->isDying || !m_hero->getTilePos() || !level()) return Outcome::None;
    if (drinkWhenHurt() || fightBeside() || castAtSight()) return Outcome::Acted;
    if (pickUpHere()) return Outcome::Acted;
    // Cleared just before walk(), the one place that sets it, so that stairs taken on an earlier
    // turn are not reported again.
    m_tookStairs = false;
    if (walk()) return m_tookStairs ? Outcome::TookStairs : Outcome::Acted;
    passTurn();
    return Outcome::Waited;
}

bool Autopilot::fightBeside() {
    const auto floor = level();
    const auto here = *m_hero->getTilePos();
    for (const auto& step : Steps) {
        if (!enemyOn(*m_hero, floor->getGameTile(here.x + step[0], here.y + step[1]))) continue;
        if (tryToActInDirection(step[0], step[1])) return true;
    }
    return false;
}

bool Autopilot::drinkWhenHurt() {
    // Drinks at a third of the maximum or less, in whole numbers: with maxHp 30, hp 11 gives 33
    // and returns, hp 10 gives 30 and goes on to drink.
    if (m_hero->hp * 3 > m_hero->maxHp) return false;
    auto potions = m_hero->bag->items(&dv::DvEquipSlot::POTION);
    while (auto potion = potions.next()) {
        if (!potion->tryToActivate(true)) continue;
        // No aim means the potion already did its work. An aim that confirmTarget cancels cost no
        // turn, so the next potion is tried.
        if (!m_aiming || confirmTarget()) return true;
    }
    return false;
}

bool Autopilot::castAtSight() {
    const auto floor = level();
    bool enemyInSight = false;
    for (const auto& mob : floor->mobs) {
        const auto other = std::dynamic_pointer_cast<dv::DvActor>(mob);
        if (other && isHostile(*m_hero, *other) && other->visible) enemyInSight = true;
    }
    // The random number is drawn only when an enemy is in sight, because the first test
    // short-circuits. A draw of 0.5 or more leaves the turn to the later choices.
    if (!enemyInSight || mirel::MrlUtil::random() >= 0.5) return false;
    auto spells = m_hero->bag->spells();
    while (auto spell = spells.next()) {
        if (!spell->tryToActivate(true)) continue;
        // An aim the cursor's tile does not allow is cancelled, as a player's would be.
        if (!m_aiming || confirmTarget()) return true;
    }
    return false;
}

// Confirms the aim as the targeting display does: a creature item on the
// first creature of the cursor's tile, a free-tile item on the first free
// tile in sight two steps from the hero; anything else cancels the aim
// without a turn. True when the turn passed.
bool Autopilot::confirmTarget() {
    // The aim is copied and cleared before anything can return, so a cancelled aim cannot be
    // mistaken for one raised by the next item tried.
    const auto item = m_aiming;
    const auto cursor = m_cursor;
    m_aiming.reset();
    m_cursor.reset();
    const auto floor = level();
    // The cursor must have been placed even for a free-tile item, although that branch picks its
    // tile without it.
    if (!item || !cursor || !floor) return false;
    if (item->targetsEmptyTile) {
        const auto here = *m_hero->getTilePos();
        for (const auto& step : Steps) {
            // With the hero at (5, 5) the candidates are (7, 5), (3, 5), (5, 7) and (5, 3), in
            // that order.
            const int tx = static_cast<int>(here.x) + 2 * step[0],
                      ty = static_cast<int>(here.y) + 2 * step[1];
            const dv::Tile* t = floor->getGameTile(tx, ty);
            if (t && t->actors.empty() && t->visibility == mirel::Visibility::IN_SIGHT &&
                !floor->isBlockingMovement(tx, ty, false)) {
                item->activate(m_hero, nullptr, mirel::MrlPoint(tx, ty));
                passTurn();
                return true;
            }
        }
        return false;
    }
    dv::Tile* tile = floor->getGameTile(cursor->first, cursor->second);
    if (!tile || tile->visibility != mirel::Visibility::IN_SIGHT || tile->actors.empty()) return false;
    auto target = std::dynamic_pointer_cast<dv::DvActor>(tile->actors.front());
    // An invisible creature is refused as a target unless it is on the hero's side.
    if (!target || target == m_hero || target->isGhost ||
        (target->faction != dv::DvActor::HERO_SIDE && target->hasEffect(dv::DvSpecialEffectValue::INVISIBLE)))
        return false;
    item->activate(m_hero, target, std::nullopt);
    passTurn();
    return true;
}

bool Autopilot::pickUpHere() {
    const auto floor = level();
    const auto here = *m_hero->getTilePos();
    dv::Tile* tile = floor->getGameTile(here.x, here.y);
    if (!tile) return false;
    // Must precede the look at m_refused: its keys are bare coordinates, and those of another
    // floor would hide loot here.
    forgetOtherFloors(floor);
    const auto key = std::make_pair(static_cast<int>(here.x), static_cast<int>(here.y));
    if (!tile->loots.empty() && !isChest(tile->loots.back()) && !m_refused.count(key)) {
        const auto item = tile->loots.back();
        dv::DvHeroTurn::actHere(m_screen);
        // The same item still on top means it was not taken. Remembering the tile keeps the hero
        // from trying it again every turn.
        if (!tile->loots.empty() && tile->loots.back() == item) m_refused.insert(key);
        return true;
    }
    return false;
}

// The floor is remembered weakly, so the memory does not keep a floor alive after the game drops
// it. An expired pointer locks to null, which differs from the floor in play and clears both sets.
void Autopilot::forgetOtherFloors(const std::shared_ptr<dv::DvLevel>& floor) {
    if (m_memoryOf.lock() == floor) return;
    m_refused.clear();
    m_visited.clear();
    m_memoryOf = floor;
}

bool Autopilot::tryToActInDirection(int dx, int dy) {
    const auto deed = dv::DvHeroTurn::actToward(m_screen, mirel::MrlPoint(dx, dy));
    // False means no turn was spent, which lets the caller try another direction or goal.
    if (deed == dv::DvHeroTurn::Deed::NOTHING) return false;
    passTurn(deed == dv::DvHeroTurn::Deed::OPENED_DOOR);
    return true;
}

bool Autopilot::walk() {
    const auto floor = level();
    const int w = floor->widthInTiles, h = floor->heightInTiles;
    const auto here = *m_hero->getTilePos();
    const int hx = static_cast<int>(here.x), hy = static_cast<int>(here.y);
    // Cells are numbered row by row: on a floor 10 wide, (3, 2) is 23, and 23 % 10 and 23 / 10
    // give 3 and 2 back.
    auto at = [w](int x, int y) { return y * w + x; };
    auto known = [](const dv::Tile* t) { return t && !(t->visibility == mirel::Visibility::UNSEEN); };

    // Breadth-first over tiles the hero can walk or open; tiles it acts on
    // (a monster, a chest) end a path.
    std::vector<int> from(static_cast<size_t>(w * h), -2);
    std::deque<int> open{at(hx, hy)};
    // In from, -2 marks a cell not reached, -1 the hero's own, and any other value the cell it was
    // reached from.
    from[static_cast<size_t>(at(hx, hy))] = -1;
    // Goals by kind: 0 an enemy in sight, 1 loot, 2 the edge of the unseen,
    // 3 the stairs, 4 a monster still holding the floor back.
    constexpr int Kinds = 5;
    int goal[Kinds];
    for (int& g : goal)
        g = -1;
    forgetOtherFloors(floor);
    // The hero's tile is recorded before the search, so it can never be chosen as the edge to walk
    // to.
    m_visited.insert({hx, hy});
    while (!open.empty()) {
        const int cell = open.front();
        open.pop_front();
        const int x = cell % w, y = cell / w;
        const dv::Tile* tile = floor->getGameTile(x, y);
        const bool start = cell == at(hx, hy);
        bool ends = false;
        if (!start && !tile->actors.empty()) {
            auto other = std::dynamic_pointer_cast<dv::DvActor>(tile->actors.back());
            if (other && isHostile(*m_hero, *other)) {
                // The search also crosses unseen tiles, so goal 4 may be a monster the hero has
                // not seen, while goal 0 needs one in sight. Cells come out in order of distance,
                // so the first to fill a goal is the nearest.
                if (enemyOn(*m_hero, tile) && goal[0] < 0) goal[0] = cell;
                const auto mob = std::dynamic_pointer_cast<dv::DvMob>(other);
                if (mob && mob->xpValue > 0 && goal[4] < 0) goal[4] = cell;
            }
            ends = true;
        }
        if (!start && !tile->loots.empty() && known(tile)) {
            if (isChest(tile->loots.back())) {
                if (goal[1] < 0) goal[1] = cell;
                ends = true;
            } else if (!m_refused.count({x, y}) && goal[1] < 0) {
                goal[1] = cell;
            }
        }
        // Tiles already stood on do not count: a neighbour that stays unseen even from there would
        // otherwise draw the hero back forever.
        if (known(tile) && goal[2] < 0 && !m_visited.count({x, y}))
            for (const auto& step : Steps) {
                const dv::Tile* next = floor->getGameTile(x + step[0], y + step[1]);
                if (next && !known(next)) goal[2] = cell;
            }
        if (!start && tile->isStairs && known(tile) && goal[3] < 0) goal[3] = cell;
        if (ends) continue;
        for (const auto& step : Steps) {
            const int nx = x + step[0], ny = y + step[1];
            // The bounds are tested before numbering, since on a floor 10 wide (10, 2) would
            // become 30, which is (0, 3).
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const int next = at(nx, ny);
            if (from[static_cast<size_t>(next)] != -2) continue;
            const dv::Tile* t = floor->getGameTile(nx, ny);
            if (!t || (t->blocksMovement && !t->isDoor)) continue;
            from[static_cast<size_t>(next)] = cell;
            open.push_back(next);
        }
    }
    // Standing on the stairs with nothing left that is worth a walk; the
    // stairs are taken only from a tile where nothing lies.
    const dv::Tile* own = floor->getGameTile(hx, hy);
    if (useStairs && own->isStairs && own->loots.empty() && goal[0] < 0 && goal[1] < 0 && goal[2] < 0) {
        m_tookStairs = true;
        dv::DvHeroTurn::actHere(m_screen);
        return true;
    }
    for (int kind = 0; kind < Kinds; ++kind) {
        int cell = goal[kind];
        // A lower kind wins whatever its distance. Stairs come before goal 4, so distant monsters
        // are hunted mainly when the stairs are barred or not yet found.
        if (cell < 0 || (kind == 3 && !useStairs)) continue;
        // Walks back from the goal to the first step. On a floor 10 wide with the hero on 23 and
        // the goal on 25, from[25] is 24 and from[24] is 23, so cell ends at 24 and the step is
        // (1, 0).
        while (from[static_cast<size_t>(cell)] != at(hx, hy) && from[static_cast<size_t>(cell)] >= 0)
            cell = from[static_cast<size_t>(cell)];
        if (from[static_cast<size_t>(cell)] != at(hx, hy)) continue;
        if (tryToActInDirection(cell % w - hx, cell / w - hy)) return true;
    }
    return false;
}

} // namespace soak
