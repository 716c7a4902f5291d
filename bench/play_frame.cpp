// One frame of the play screen (the update and the drawing of the whole
// stage) on a populated floor with every monster in view, through the real
// program on the headless host.
#include "data/Registery.h"
#include "dv/App.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvPlayer.h"
#include "dv/states/GameState.h"
#include "dv/ui/GameUI.h"
#include "mirel/MrlGame.h"
#include "platform/Host.h"
#include "platform/Key.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreMemory.h"
#include "platform/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A new game on the seeded floor, its story skipped.
void startGame(dv::App& app) {
    app.stepUntil(
        [] {
            auto play = dv::GameState::current();
            return play && play->scroller && play->scroller->respondInput;
        },
        "the story");
    app.tapKey(platform::key::SPACE);
    app.stepUntil([] { return dv::GameState::current()->gameUI != nullptr; }, "the display");
    app.tapKey(platform::key::SPACE);
    app.stepUntil([] { return dv::GameState::current()->started; }, "the game");
}

// Every monster of the floor onto the free floor tiles nearest the hero,
// and the whole floor shown.
void gatherMonsters() {
    auto level = data::Registery::getLevel();
    auto hero = data::Registery::getPlayer();
    const mirel::MrlPoint at = *hero->getTilePos();
    std::vector<mirel::MrlPoint> free;
    for (int ty = 0; ty < level->heightInTiles; ++ty)
        for (int tx = 0; tx < level->widthInTiles; ++tx)
            if (!level->isBlockingMovement(tx, ty, true) && !(tx == at.x && ty == at.y))
                free.emplace_back(tx, ty);
    std::sort(free.begin(), free.end(), [&](const mirel::MrlPoint& a, const mirel::MrlPoint& b) {
        return std::hypot(a.x - at.x, a.y - at.y) < std::hypot(b.x - at.x, b.y - at.y);
    });
    const auto mobs = level->mobs;
    for (size_t i = 0; i < mobs.size() && i < free.size(); ++i) {
        auto mob = std::dynamic_pointer_cast<dv::DvMob>(mobs[i]);
        if (!mob) continue;
        mob->setTilePos(static_cast<int>(free[i].x), static_cast<int>(free[i].y));
        const mirel::MrlPoint pixel = level->getPixelPositionOfTile(free[i].x, free[i].y);
        mob->x = pixel.x;
        mob->y = pixel.y;
    }
    level->showAll(dv::GameState::current().get());
    for (const auto& mob : level->mobs)
        if (auto creature = std::dynamic_pointer_cast<dv::DvMob>(mob)) creature->setVisible(true);
}

// The program on a fresh store and seed, its game started, every monster
// gathered round the hero, a second played.
struct StartedGame {
    platform::HeadlessHost host{480, 320};
    std::unique_ptr<dv::App> app;
    StartedGame() {
        platform::LocalStore::install(std::make_shared<platform::LocalStoreMemory>());
        platform::Random::seed(4321);
        app = std::make_unique<dv::App>(host);
        app->step();
        startGame(*app);
        gatherMonsters();
        app->step(30);
    }
};

void BM_PlayFrame(benchmark::State& state) {
    StartedGame game;
    dv::App& app = *game.app;
    for (auto _ : state)
        app.step();
    state.counters["monsters"] = static_cast<double>(data::Registery::getLevel()->mobs.size());
    int shown = 0;
    for (const auto& mob : data::Registery::getLevel()->mobs)
        if (auto creature = std::dynamic_pointer_cast<dv::DvMob>(mob);
            creature && creature->visible && creature->onScreen())
            ++shown;
    state.counters["on_screen"] = shown;
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The same frame with the display's feedback running all the time: three
// floating texts over creatures and an injury burst, renewed each second
// (a text lives 1.1 s, a burst 1 s).
void BM_PlayFrameFeedback(benchmark::State& state) {
    StartedGame game;
    dv::App& app = *game.app;
    auto hero = data::Registery::getPlayer();
    std::vector<std::shared_ptr<dv::DvActor>> shown;
    for (const auto& mob : data::Registery::getLevel()->mobs)
        if (auto creature = std::dynamic_pointer_cast<dv::DvActor>(mob); creature && shown.size() < 2)
            shown.push_back(creature);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0) {
            dv::GameUI::showDamageText(*hero, 12);
            for (const auto& creature : shown)
                dv::GameUI::showDamageText(*creature, 7);
            dv::GameUI::doInjureEffect(shown.empty() ? static_cast<dv::DvActor&>(*hero) : *shown.front());
        }
        app.step();
    }
}
BENCHMARK(BM_PlayFrameFeedback)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace
