/*
 * Gives the world tests a small playable setting: a level drawn as text, a hero, monsters and
 * items without behaviour of their own, and global state that is put back around every test. A
 * test calls makeLevel() first, which registers a world holding the level, and then places
 * creatures on it. Much of the game is reached through statics such as the registry, so SetUp()
 * and TearDown() both run resetAll() to keep tests apart. Hooks on the creatures let a test step
 * into the middle of a level update.
 */
#pragma once

#include "data/Configuration.h"
#include "data/GamePlayer.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "dv/DvLevel.h"
#include "dv/DvObject.h"
#include "dv/GameView.h"
#include "dv/SpriteTiles.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlMouse.h"
#include "mirel/MrlState.h"
#include "mirel/MrlUtil.h"
#include "platform/Random.h"
#include "platform/Tweener.h"
#include "world/Loot.h"
#include "world/Mob.h"
#include "world/Player.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gametest {

// A creature that does nothing of its own.
template <class Role> class Creature : public dv::DvObject, public Role {
public:
    double visionRadius = 4.77;
    // Called after the flag has been set, so the hook already sees the creature in its new state.
    // It may change the level while a view is being computed.
    std::function<void(bool)> onSetVisible;
    std::shared_ptr<dv::Actor> closest;

    using DvObject::DvObject;
    void moveToPixel(mirel::MrlState*, double, double) override {}
    void moveStop() override {}
    void attackOther(mirel::MrlState*, const std::shared_ptr<dv::GameObject>&) override {}
    void attackObject(mirel::MrlState*, const std::shared_ptr<dv::GameObject>&) override {}
    bool actInDirection(mirel::MrlState*, const mirel::MrlPoint&) override { return false; }
    double getVisionRadius() const override { return visionRadius; }
    // The one enemy it knows, skipped when it stands on the origin.
    std::shared_ptr<dv::Actor> getClosestEnemy(const mirel::MrlPoint* from, bool) override {
        // Positions are compared as whole tiles. Without an origin, or for an enemy that has no
        // tile, nothing is skipped.
        if (from && closest && closest->getTilePos() && closest->getTilePos()->intEquals(*from))
            return nullptr;
        return closest;
    }
    void setVisible(bool flag) override {
        DvObject::setVisible(flag);
        if (onSetVisible) onSetVisible(flag);
    }
};

class Hero : public Creature<dv::Player>, public data::GamePlayer {
public:
    // Keeps the last text given to setFloorLabel() so that a test can read it back.
    std::string floorLabel = "Floor 1";
    using Creature::Creature;
    void setFloorLabel(const std::string& text) override { floorLabel = text; }
    void save(data::io::SaveGameIO&) override {}
};

class Monster : public Creature<dv::Mob> {
public:
    int xp = 10;
    std::function<void()> onDestroy;
    using Creature::Creature;
    bool act(mirel::MrlState*) override { return false; }
    int getXpValue() const override { return xp; }
    void destroy() override {
        // The hook is copied out and cleared before it runs. A destroy() from within the hook then
        // does not call it again, and the function being executed is not destroyed under itself.
        if (auto f = onDestroy) {
            onDestroy = nullptr;
            f();
        }
        DvObject::destroy();
    }
};

// Adds nothing of its own; it makes the combination of the two bases constructible. Its position
// is given in pixels, so tile (14, 11) is 14 * 32, 11 * 32.
class Item : public dv::GameObjectImpl, public dv::Loot {
public:
    using GameObjectImpl::GameObjectImpl;
};

// A world that holds a level made by the test.
class TestWorld : public dv::World {};

// Map rows by character: '#' wall, '.' floor, '+' closed door, '/' open
// door, '>' down stairs, '^' an up frame; blue palette.
inline mirel::MrlMapData rowsOf(const std::vector<std::string>& lines) {
    // Filled line by line, so the outer index is y and the inner one x. Lines of unequal length
    // give rows of unequal length.
    mirel::MrlMapData rows;
    for (const std::string& line : lines) {
        std::vector<int> row;
        for (char c : line) {
            switch (c) {
            case '#':
                row.push_back(16);
                break;
            case '+':
                row.push_back(21);
                break;
            case '/':
                row.push_back(22);
                break;
            case '>':
                row.push_back(13);
                break;
            case '^':
                row.push_back(12);
                break;
            // Any character not listed above becomes floor, so a mistyped symbol in a map does not
            // raise an error.
            default:
                row.push_back(14);
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The statics live as long as the process, and what one test leaves in them would be seen by the
// next.
inline void resetAll() {
    mirel::MrlGraphics::resetStatics();
    mirel::MrlGraphics::setGameData(nullptr, 480, 320, 1);
    data::Configuration::reset();
    // Set after the reset, which would otherwise undo it. A tile is then 16 * 2 = 32 pixels wide,
    // the factor used by placeMonster().
    data::Configuration::tileSize = 16;
    data::Configuration::zoom = 2;
    data::Resources::reset();
    dv::SpriteTiles::resetStatics();
    dv::DvLevel::tiles.reset();
    data::Registery::reset();
    dv::GameView::install(nullptr);
    // The shared tweener restarts with its clock at 0, so a test that drives it can count time
    // from there.
    platform::Tweener::shared().reset(0);
    mirel::MrlUtil::currentLevel = nullptr;
}

// A level of the given rows made current in a test world, with a hero
// standing on it.
class GameTest : public ::testing::Test {
protected:
    std::shared_ptr<dv::DvLevel> level;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<TestWorld> world;

    void SetUp() override {
        resetAll();
        // A fixed seed makes the random choices of a test the same in every run.
        platform::Random::seed(12345);
    }
    void TearDown() override {
        // The level is destroyed while hero, world and registry are still there for it to reach;
        // the references are dropped afterwards. A test that made no level skips this.
        if (level) level->destroy();
        level.reset();
        hero.reset();
        world.reset();
        resetAll();
        // Undoes the fixed seed, so that later tests in the process do not carry on its sequence.
        platform::Random::reseedFromEntropy();
    }

    void makeLevel(const std::vector<std::string>& lines) {
        // The level is created unbuilt because its floor comes from the given rows. Calling
        // makeLevel() again replaces level and world, but a hero placed before is not moved over.
        level = std::make_shared<dv::DvLevel>(0, dv::DvLevel::Unbuilt{});
        level->loadFloor(rowsOf(lines));
        world = std::make_shared<TestWorld>();
        world->currentLevel = level;
        // Code that is handed no level finds it through this entry, which is why creatures are
        // placed after makeLevel().
        data::Registery::world = world;
    }
    // The hero on a tile, entered in that tile's list.
    std::shared_ptr<Hero> placeHero(int x, int y) {
        hero = std::make_shared<Hero>();
        data::Registery::player = hero;
        hero->setTilePos(x, y);
        return hero;
    }
    std::shared_ptr<Monster> placeMonster(int x, int y, int xp = 10) {
        // Takes tile coordinates and hands over pixels: tile (14, 10) becomes (448, 320).
        auto mob = std::make_shared<Monster>(x * 32.0, y * 32.0);
        mob->xp = xp;
        // Enters the monster in the level, which keeps it alive even if the caller drops the
        // returned pointer.
        level->addMobToLevel(nullptr, mob);
        return mob;
    }
    // The result is dereferenced without a check, so the coordinates must lie inside the map.
    dv::Tile& tile(int x, int y) { return *level->getGameTile(x, y); }
    // Marks a key as pressed without an input event. The name must be one the keyboard knows,
    // since at() throws for others, and the key stays down until something clears it.
    void hold(const std::string& key) {
        auto& keys = *mirel::MrlGraphics::keys;
        *keys._map[static_cast<size_t>(keys._lookup.at(key))]->flag = true;
    }
};

} // namespace gametest
