#pragma once

#include "dv/FrontDriver.h"

#include "data/Configuration.h"
#include "dv/DvBag.h"
#include "dv/ui/GameUI.h"

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Plays the real program through its input only: every action is a key
// press or a pointer press on the headless host. It reads the model to
// choose: fight a monster beside the hero, pick up what lies in reach,
// walk to the stairs once found, else to the nearest place not yet seen.
class Autopilot {
public:
    explicit Autopilot(gamedriver::FrontDriver& game) : _game(game) {}

    struct Figures {
        int turns = 0, floors = 0, fights = 0, pickUps = 0, quaffs = 0, casts = 0, deaths = 0;
    };
    Figures figures;

    // Whether the play screen runs a game the hero can act in.
    bool inPlay() const {
        auto play = _game.play();
        return play && play->started && _game.top() == play && _game.hero() && !_game.hero()->isDying &&
               _game.level();
    }

    // One action and the frames until the hero may act again (or the play
    // screen has gone). False when not in play.
    bool act() {
        if (!inPlay()) return false;
        const int floorBefore = _game.level()->index;
        const int livesBefore = _game.hero()->lives;
        const auto heroBefore = _game.hero();
        const size_t lootsBefore = _game.level()->loots.size();
        const mirel::MrlPoint at = _game.heroTile();
        dv::Tile* here = _game.level()->getGameTile(at.x, at.y);
        if (lowOnHealth() && useBelt(false)) {
            ++figures.quaffs;
        } else if (auto monster = adjacentMonster(at)) {
            // Every third blow of a fight is a spell when the belt holds one.
            if (++figures.fights % 3 == 0 && useBelt(true))
                ++figures.casts;
            else
                stepToward(at, *monster);
        } else if (here && ((!here->loots.empty() && !skipped(at)) || here->isStairs)) {
            // Loot that a step onto it left (a full bag) is taken by the key;
            // the stairs by a pointer press on the hero.
            if (!here->loots.empty()) {
                const size_t loots = here->loots.size();
                press(platform::key::SPACE);
                if (inPlay() && _game.level()->index == floorBefore && here->loots.size() >= loots)
                    _skipped.push_back({floorBefore, static_cast<int>(at.x), static_cast<int>(at.y)});
            } else {
                pressHero();
            }
        } else if (auto next = nextStep(at, false)) {
            stepToward(at, *next);
        } else if (auto hunt = nextStep(at, true)) {
            // All seen and no stairs (the last floor): after the monsters.
            stepToward(at, *hunt);
        } else {
            press(platform::key::SPACE);
        }
        ++figures.turns;
        if (inPlay() && _game.level()->index != floorBefore) ++figures.floors;
        // A step onto loot picks it up.
        if (inPlay() && _game.level()->index == floorBefore && _game.level()->loots.size() < lootsBefore)
            figures.pickUps += static_cast<int>(lootsBefore - _game.level()->loots.size());
        if (heroBefore->lives < livesBefore || heroBefore->isDying) ++figures.deaths;
        return true;
    }

    // Acts until the condition holds or the actions run out; true when it
    // held.
    template <class Done> bool playUntil(Done done, int actions) {
        for (int i = 0; i < actions; ++i) {
            if (done()) return true;
            if (!act()) _game.step();
        }
        return done();
    }

private:
    gamedriver::FrontDriver& _game;
    struct Spot {
        int floor, x, y;
    };
    std::vector<Spot> _skipped;

    bool skipped(const mirel::MrlPoint& at) const {
        for (const Spot& s : _skipped)
            if (s.floor == _game.level()->index && s.x == static_cast<int>(at.x) &&
                s.y == static_cast<int>(at.y))
                return true;
        return false;
    }

    bool lowOnHealth() const {
        auto hero = _game.hero();
        return hero->hp * 3 < hero->maxHp;
    }

    // Presses the belt key of the first filled cell of the potion belt (or
    // the spell belt); false, with no press, when the belt is empty or the
    // item would not act (a spell still charging, a full-health potion).
    bool useBelt(bool spells) {
        // The bag's slots in cell order: 5 potion-belt, then 5 spell-belt.
        auto bag = _game.hero()->bag;
        if (!bag || bag->slots.size() < 10) return false;
        const auto& keys =
            spells ? data::Configuration::bindings.spells : data::Configuration::bindings.potions;
        for (size_t i = 0; i < keys.size() && i < 5; ++i) {
            auto slot = bag->slots[(spells ? 5 : 0) + i];
            if (!slot || !slot->item) continue;
            const platform::Key* key = nullptr;
            for (const platform::Key& k : platform::key::ALL)
                if (k.name == keys[i]) key = &k;
            if (!key) continue;
            const int hpBefore = _game.hero()->hp;
            const auto item = slot->item;
            press(*key);
            // A spell aimed at another opens the targeting on the nearest
            // enemy: the wait key casts it there, Escape gives up.
            if (dv::GameUI::isTargeting()) press(platform::key::SPACE);
            if (dv::GameUI::isTargeting()) press(platform::key::ESCAPE);
            return !inPlay() || _game.hero()->hp != hpBefore || slot->item != item || spells;
        }
        return false;
    }

    void press(const platform::Key& key) {
        _game.tapKey(key);
        settle();
    }

    void pressHero() {
        const mirel::MrlPoint self = _game.besideHero(0, 0);
        _game.press(self);
        _game.step();
        _game.release(self);
        _game.step();
        settle();
    }

    void settle() {
        for (int i = 0; i < 600; ++i) {
            if (!inPlay()) return;
            auto hero = _game.hero();
            if (!hero->isMoving && dv::GameState::now() > _game.play()->resumeActingTime) return;
            _game.step();
        }
    }

    void stepToward(const mirel::MrlPoint& from, const mirel::MrlPoint& to) {
        const int dx = static_cast<int>(to.x - from.x), dy = static_cast<int>(to.y - from.y);
        if (dx > 0)
            press(platform::key::RIGHT);
        else if (dx < 0)
            press(platform::key::LEFT);
        else if (dy > 0)
            press(platform::key::DOWN);
        else if (dy < 0)
            press(platform::key::UP);
        else
            press(platform::key::SPACE);
    }

    std::optional<mirel::MrlPoint> adjacentMonster(const mirel::MrlPoint& at) const {
        for (const auto& mob : _game.level()->mobs) {
            auto actor = std::dynamic_pointer_cast<dv::DvActor>(mob);
            if (!actor || actor->faction == dv::DvActor::HERO_SIDE || actor->hp <= 0) continue;
            auto tile = mob->getTilePos();
            if (!tile) continue;
            if (std::abs(tile->x - at.x) + std::abs(tile->y - at.y) == 1) return *tile;
        }
        return std::nullopt;
    }

    bool monsterOn(int x, int y) const {
        for (const auto& mob : _game.level()->mobs) {
            auto actor = std::dynamic_pointer_cast<dv::DvActor>(mob);
            auto tile = mob->getTilePos();
            if (actor && actor->faction != dv::DvActor::HERO_SIDE && actor->hp > 0 && tile &&
                static_cast<int>(tile->x) == x && static_cast<int>(tile->y) == y)
                return true;
        }
        return false;
    }

    bool seen(int x, int y) const {
        const dv::Tile* tile = _game.level()->getGameTile(x, y);
        return tile && tile->timesUncovered > 0;
    }
    bool passable(int x, int y) const {
        const dv::Tile* tile = _game.level()->getGameTile(x, y);
        return tile && (tile->isDoor || !tile->blocksMovement);
    }

    // The first step of a shortest walk over seen tiles to the best goal:
    // loot, then the stairs, then a seen tile beside one not seen; when
    // hunting, over every passable tile to the nearest monster.
    std::optional<mirel::MrlPoint> nextStep(const mirel::MrlPoint& at, bool hunt) const {
        const auto& level = *_game.level();
        const int w = level.getWidth(), h = level.getHeight();
        std::vector<int> from(static_cast<size_t>(w * h), -1);
        std::deque<int> open;
        const int start = static_cast<int>(at.y) * w + static_cast<int>(at.x);
        from[static_cast<size_t>(start)] = start;
        open.push_back(start);
        std::optional<int> loot, stairs, frontier;
        const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        while (!open.empty()) {
            const int cell = open.front();
            open.pop_front();
            const int x = cell % w, y = cell / w;
            const dv::Tile* tile = level.getGameTile(x, y);
            if (hunt) {
                if (cell != start && monsterOn(x, y)) {
                    frontier = cell;
                    break;
                }
            } else if (cell != start) {
                if (!loot && !tile->loots.empty() && !skipped(mirel::MrlPoint(x, y))) loot = cell;
                if (!stairs && tile->isStairs) stairs = cell;
                if (!frontier) {
                    for (const auto& d : dirs) {
                        const int nx = x + d[0], ny = y + d[1];
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h && !seen(nx, ny)) frontier = cell;
                    }
                }
            }
            for (const auto& d : dirs) {
                const int nx = x + d[0], ny = y + d[1];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const int next = ny * w + nx;
                if (from[static_cast<size_t>(next)] >= 0 || (!hunt && !seen(nx, ny)) || !passable(nx, ny))
                    continue;
                from[static_cast<size_t>(next)] = cell;
                open.push_back(next);
            }
        }
        std::optional<int> goal = loot ? loot : stairs ? stairs : frontier;
        if (!goal) return std::nullopt;
        int cell = *goal;
        while (from[static_cast<size_t>(cell)] != start)
            cell = from[static_cast<size_t>(cell)];
        return mirel::MrlPoint(cell % w, cell / w);
    }
};

} // namespace e2e
