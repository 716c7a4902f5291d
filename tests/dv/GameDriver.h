#pragma once

#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/io/SaveGameIO.h"
#include "dv/App.h"
#include "dv/DvChest.h"
#include "dv/DvLevel.h"
#include "dv/DvLootFactory.h"
#include "dv/DvMob.h"
#include "dv/DvMobFactory.h"
#include "dv/DvPlayer.h"
#include "dv/DvWorld.h"
#include "dv/MemorySaveIO.h"
#include "dv/SpriteTiles.h"
#include "dv/states/GameState.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlGraphics.h"
#include "platform/Host.h"
#include "platform/Key.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gamedriver {

// A floor of a plan, with nothing on it: counts the turns the world runs.
class PlanLevel : public dv::DvLevel {
public:
    using DvLevel::DvLevel;
    int turns = 0;
    // The hero's action points when the last turn's ticks began.
    int pointsAtTurn = -1;
    void ticks(mirel::MrlState* screen, const dv::ActorPtr& actor) override {
        ++turns;
        if (auto hero = std::dynamic_pointer_cast<dv::DvActor>(actor)) pointsAtTurn = hero->actionPoints;
        DvLevel::ticks(screen, actor);
    }
};

// A floor drawn as text, one character a tile: '#' wall, '.' floor, '+' a
// closed door, '>' the stairs down, '@' the start (a floor tile). Rows may
// be shorter than 32: the rest of the 32 x 32 floor is wall.
struct FloorPlan {
    std::vector<std::string> rows;

    // The floor of an index in its palette.
    std::shared_ptr<dv::DvLevel> build(int index) const {
        const int w = data::Configuration::getLevelWidth(index),
                  h = data::Configuration::getLevelHeight(index);
        const int wall = dv::DvLevel::paletteTile(index, "wall0");
        const std::map<char, int> tiles = {{'#', wall},
                                           {'.', dv::DvLevel::paletteTile(index, "floor0")},
                                           {'@', dv::DvLevel::paletteTile(index, "floor0")},
                                           {'+', dv::DvLevel::paletteTile(index, "door_close")},
                                           {'>', dv::DvLevel::paletteTile(index, "down")}};
        mirel::MrlMapData cells(static_cast<size_t>(h), std::vector<int>(static_cast<size_t>(w), wall));
        std::optional<mirel::MrlPoint> start;
        for (size_t r = 0; r < rows.size() && r < cells.size(); ++r) {
            for (size_t c = 0; c < rows[r].size() && c < cells[r].size(); ++c) {
                cells[r][c] = tiles.at(rows[r][c]);
                if (rows[r][c] == '@')
                    start = mirel::MrlPoint(static_cast<double>(c), static_cast<double>(r));
            }
        }
        return std::make_shared<PlanLevel>(index, cells, start.value_or(mirel::MrlPoint(1, 1)));
    }
};

// Runs the real program (its start-up and root) on the headless host with
// the virtual clock, and drives it as a player would: keys, pointer presses
// at stage coordinates, frames. The model is read straight from the program
// (hero, level, screen stack). The game's screens are tested through it.
class GameDriver {
public:
    platform::HeadlessHost host{480, 320};
    std::unique_ptr<dv::App> app;

    // Where the run starts: on the play screen with a new game, or as the
    // program does, on the title menu.
    enum class Start { play, title };

    // Seeds the random numbers and starts the program; with a plan, every
    // floor is built from it.
    explicit GameDriver(const FloorPlan* plan = nullptr, uint32_t seed = 1234, Start start = Start::play) {
        platform::Random::seed(seed);
        if (plan) {
            const FloorPlan copy = *plan;
            dv::DvWorld::floorBuilder = [copy](int index) { return copy.build(index); };
        }
        dv::App::Options options;
        options.root = start == Start::play ? dv::App::playRoot() : dv::App::programRoot();
        app = std::make_unique<dv::App>(host, std::move(options));
        app->step();
    }

    // The first frame has made the play screen; the class is chosen before
    // its second update, as character creation does.
    void chooseClass(const std::string& classId) {
        if (auto screen = play()) screen->chosenClass = classId;
    }

    // A new game of the class, its story skipped by a press, with the game
    // started. The first press puts the story in place, the next starts.
    void newGame(const std::string& classId = "FIGHTER") {
        chooseClass(classId);
        app->stepUntil([this] { return story() && story()->respondInput; }, "the story to take input");
        app->tapKey(platform::key::SPACE);
        app->stepUntil([this] { return play() && play()->gameUI; }, "the display after the story");
        app->tapKey(platform::key::SPACE);
        app->stepUntil([this] { return play() && play()->started; }, "the game to start");
        app->step();
    }

    // The title menu's "Resume Game": the next play screen loads the save.
    void resumeGame() {
        dv::GameState::loadingGame = true;
        mirel::MrlGraphics::setState(std::make_shared<dv::GameState>());
        app->stepUntil([this] { return play() && play()->started && !dv::GameState::loadingGame; },
                       "the resumed game to start");
        app->step();
    }
    // Walks the hero by single key presses.
    void walk(const platform::Key& key, int steps) {
        for (int i = 0; i < steps; ++i) {
            tapKey(key);
            settle();
        }
    }

    std::shared_ptr<dv::GameState> play() const { return dv::GameState::current(); }
    dv::DvTextScrollerPtr story() const { return play() ? play()->scroller : nullptr; }
    std::shared_ptr<dv::DvPlayer> hero() const { return data::Registery::getPlayer(); }
    std::shared_ptr<dv::DvLevel> level() const { return data::Registery::getLevel(); }
    // The turns passed on the floor in play (a floor of a plan).
    int turns() const {
        auto plan = std::dynamic_pointer_cast<PlanLevel>(level());
        return plan ? plan->turns : -1;
    }
    int pointsAtTurn() const {
        auto plan = std::dynamic_pointer_cast<PlanLevel>(level());
        return plan ? plan->pointsAtTurn : -1;
    }
    const std::vector<mirel::MrlStatePtr>& stack() const { return app->root().stateStack; }
    mirel::MrlStatePtr top() const { return app->root().state; }

    mirel::MrlPoint heroTile() const { return *hero()->getTilePos(); }

    // The stage position of a tile's centre as the camera shows it now.
    mirel::MrlPoint tileOnStage(double tx, double ty) const {
        const mirel::MrlPoint corner = level()->getPixelPositionOfTile(tx, ty);
        const double half = data::Configuration::zoomedTileSize() / 2.0;
        return mirel::MrlPoint(corner.x + half + mirel::MrlGraphics::scroll.x,
                               corner.y + half + mirel::MrlGraphics::scroll.y);
    }
    // The stage position a step away from the hero.
    mirel::MrlPoint besideHero(int dx, int dy) const {
        const mirel::MrlPoint at = heroTile();
        return tileOnStage(at.x + dx, at.y + dy);
    }

    // Keys: down, a frame, up; then frames until the hero's step is over.
    void tapKey(const platform::Key& key) { app->tapKey(key); }
    void keyDown(const platform::Key& key) { app->keyDown(key); }
    void keyUp(const platform::Key& key) { app->keyUp(key); }
    void press(const mirel::MrlPoint& at) { app->press(at.x, at.y); }
    void release(const mirel::MrlPoint& at) { app->release(at.x, at.y); }
    void step(int frames = 1) { app->step(frames); }
    int stepSeconds(double seconds) { return app->stepSeconds(seconds); }
    // Frames until the hero stands still and may act again.
    void settle() {
        app->stepUntil(
            [this] { return !hero()->isMoving && dv::GameState::now() > play()->resumeActingTime; },
            "the hero to stand still");
    }

    // A monster of the floor's level from the factory, with the health, on
    // the floor and the screen, in sight when its tile is.
    std::shared_ptr<dv::DvMob> addMonster(int tx, int ty, int hp = 10) {
        const mirel::MrlPoint corner = level()->getPixelPositionOfTile(tx, ty);
        auto mob = dv::DvMobFactory::newMobFromLevel(corner.x, corner.y, level()->index + 1);
        mob->maxHp = mob->hp = hp;
        level()->addMobToLevel(play().get(), mob);
        level()->updateFieldOfView(play().get());
        return mob;
    }
    // An item (or a chest with id "CHEST") lying on the tile.
    std::shared_ptr<dv::DvItem> addItem(int tx, int ty, const std::string& id) {
        const mirel::MrlPoint corner = level()->getPixelPositionOfTile(tx, ty);
        std::shared_ptr<dv::DvItem> item = id == "CHEST" ? std::make_shared<dv::DvChest>(corner.x, corner.y)
                                                         : dv::DvLootFactory::newItem(corner.x, corner.y, id);
        level()->addLootToLevel(play().get(), item);
        level()->updateFieldOfView(play().get());
        return item;
    }

    // Writes the last frame to the tests' folder of screenshots
    // (duvessa_screens under the test temporary folder) and returns the path.
    std::string screenshot(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "duvessa_screens";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / (name + ".png")).string();
        app->screenshot(path);
        return path;
    }
};

// The floor's and the hero's records as a save would hold them.
inline std::pair<std::vector<int32_t>, std::vector<std::string>> records(GameDriver& game) {
    MemorySaveIO io;
    io.startWrite();
    game.level()->save(io);
    game.hero()->save(io);
    return {io.ints, io.strings};
}

} // namespace gamedriver
