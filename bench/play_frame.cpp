// One frame of the play screen (the update and the drawing of the whole
// stage) on a populated floor with every monster in view, through the real
// program on the headless host.
#include "data/Registery.h"
#include "dv/App.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvPlayer.h"
#include "dv/states/GameState.h"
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

void BM_PlayFrame(benchmark::State& state) {
    platform::LocalStore::install(std::make_shared<platform::LocalStoreMemory>());
    platform::Random::seed(4321);
    platform::HeadlessHost host(480, 320);
    dv::App app(host);
    app.step();
    startGame(app);
    gatherMonsters();
    app.step(30);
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

} // namespace
