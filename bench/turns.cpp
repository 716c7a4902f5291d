// Turns, floors and saves of a whole game without its screens: one hero turn
// on a populated floor, building and populating a floor, and storing and
// loading a full save in a real SQLite store of a scratch folder, the save
// beside a bare SQLite upsert of its record (the ratio of their medians is
// printed at the end).
#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/StatsFileEmbed.h"
#include "data/io/LocalStoreIO.h"
#include "dv/DvGame.h"
#include "dv/DvItemHooks.h"
#include "dv/DvItemRules.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreSqlite.h"
#include "platform/Random.h"
#include "platform/Tweener.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::shared_ptr<mirel::MrlState> screen;

// A screen of its own for every game: a screen keeps the slots of the
// members taken off it, as the play screen's would for its one game.
void freshScreen() {
    dv::DvGame::endGame();
    if (screen) screen->destroy();
    screen = std::make_shared<mirel::MrlState>();
    screen->create();
    mirel::MrlGraphics::_state = screen.get();
}

void setUp() {
    mirel::MrlGraphics::setGameData(nullptr, 480, 320, 1);
    data::Configuration::tileSize = 16;
    data::Configuration::zoom = 2;
    data::StatsFileEmbed::loadEmbeddedFiles();
    dv::DvItemRules::install();
    dv::DvItemHooks::isPlayScreen = [] { return true; };
    freshScreen();
}

// A hero nothing kills, on a fresh floor of the seed, with every monster
// hunting it.
void freshGame(uint32_t seed) {
    freshScreen();
    const auto hero = dv::DvGame::newGame("FIGHTER", screen.get(), static_cast<int>(seed % 7), seed);
    hero->maxHp = hero->hp = 100000;
}

void huntTheHero() {
    for (const auto& entry : dv::DvGame::world()->getLevel()->mobs) {
        auto mob = std::static_pointer_cast<dv::DvMob>(entry);
        mob->neverSeen = false;
        mob->aware = mob->maxAware;
    }
}

void BM_HeroTurn(benchmark::State& state) {
    uint32_t seed = 1;
    freshGame(seed);
    int turns = 0;
    int64_t now = 0;
    for (auto _ : state) {
        // The monsters gather round the hero after a while: a new floor
        // keeps their paths long.
        if (++turns % 40 == 0) {
            state.PauseTiming();
            freshGame(++seed);
            state.ResumeTiming();
        }
        huntTheHero();
        dv::DvGame::passTurn(screen.get());
        // The frames between two turns run the step animations out.
        now += 200;
        platform::Tweener::shared().update(now);
    }
    state.counters["monsters"] = static_cast<double>(dv::DvGame::world()->getLevel()->mobs.size());
    dv::DvGame::endGame();
}
BENCHMARK(BM_HeroTurn)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
// The same ten floors every run, for instruction counts under callgrind
// (--benchmark_filter=HeroTurn/iterations).
BENCHMARK(BM_HeroTurn)->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_BuildFloor(benchmark::State& state) {
    platform::Random::seed(5);
    int index = 0;
    for (auto _ : state) {
        auto level = std::make_shared<dv::DvLevel>(index++ % 8);
        benchmark::DoNotOptimize(level->mobs.size());
        state.PauseTiming();
        level->destroy();
        level.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildFloor)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_SaveToStore(benchmark::State& state) {
    freshGame(11);
    for (auto _ : state)
        if (!dv::DvGame::save()) state.SkipWithError("the save was refused");
    dv::DvGame::endGame();
}
BENCHMARK(BM_SaveToStore)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The store's file, for the reference below.
std::filesystem::path storeFolder;

// Reference for the save: the same record text (the save's row as the
// store holds it) upserted into a bare SQLite file of the same table and
// settings (synchronous FULL, one immediate transaction a save), with a
// statement made once: no serialising, no store layer.
void BM_SaveBareSqliteUpsert(benchmark::State& state) {
    freshGame(11);
    if (!dv::DvGame::save()) state.SkipWithError("the save was refused");
    dv::DvGame::endGame();
    std::string record;
    {
        sqlite3* store = nullptr;
        sqlite3_open_v2((storeFolder / "store.sqlite").c_str(), &store, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(store, "SELECT record FROM slots WHERE name = ?1", -1, &q, nullptr);
        sqlite3_bind_text(q, 1, data::io::LocalStoreIO::StoreName, -1, SQLITE_STATIC);
        if (sqlite3_step(q) == SQLITE_ROW)
            record.assign(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(q, 0)));
        sqlite3_finalize(q);
        sqlite3_close(store);
    }
    if (record.empty()) {
        state.SkipWithError("the store holds no save");
        return;
    }
    const auto path = storeFolder / "bare.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS slots (name TEXT PRIMARY KEY NOT NULL, record TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO slots (name, record) VALUES (?1, ?2) "
                       "ON CONFLICT(name) DO UPDATE SET record = excluded.record",
                       -1, &upsert, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(upsert, 1, data::io::LocalStoreIO::StoreName, -1, SQLITE_STATIC);
        sqlite3_bind_text64(upsert, 2, record.data(), record.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("the upsert failed");
        sqlite3_reset(upsert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("the commit failed");
    }
    state.counters["record_bytes"] = static_cast<double>(record.size());
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_SaveBareSqliteUpsert)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_LoadFromStore(benchmark::State& state) {
    freshGame(11);
    dv::DvGame::save();
    for (auto _ : state) {
        state.PauseTiming();
        freshScreen();
        state.ResumeTiming();
        if (!dv::DvGame::load(screen.get())) state.SkipWithError("the save was refused");
    }
    dv::DvGame::endGame();
}
BENCHMARK(BM_LoadFromStore)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_CheckSave(benchmark::State& state) {
    freshGame(11);
    dv::DvGame::save();
    for (auto _ : state)
        benchmark::DoNotOptimize(dv::DvGame::checkSave());
    dv::DvGame::endGame();
}
BENCHMARK(BM_CheckSave)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Keeps the median CPU time of every benchmark for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
};

} // namespace

int main(int argc, char** argv) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("duvessa_turns_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::LocalStore::install(platform::LocalStoreSqlite::open((folder / "store.sqlite").string()));
    storeFolder = folder;
    setUp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.medians.find("BM_SaveToStore"),
         bare = reporter.medians.find("BM_SaveBareSqliteUpsert");
    if (ours != reporter.medians.end() && bare != reporter.medians.end())
        std::printf(
            "\nsave of a running game (medians of CPU time): %.1f us, bare SQLite upsert of its record "
            "%.1f us, ratio %.2f (target <= 4)\n",
            ours->second, bare->second, ours->second / bare->second);
    benchmark::Shutdown();
    platform::LocalStore::install(nullptr);
    data::io::LocalStoreIO::reset();
    std::filesystem::remove_all(folder);
    return 0;
}
