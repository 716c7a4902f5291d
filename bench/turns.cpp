// Turns, floors and saves of a whole game without its screens: one hero turn
// on a populated floor, building and populating a floor, and storing and
// loading a full save in a real SQLite store of a scratch folder, the save
// beside a bare SQLite upsert of its record (the ratio of their medians is
// printed at the end).
//
// The save and its reference run twice: changed:0 stores the same record
// every time, for which SQLite writes no page (it finds the row unchanged);
// changed:1 stores a record that differs from the last one (the hero's hit
// points alternate), as every save in play does, so each commit writes and
// syncs its journal and pages.
#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/StatsFileEmbed.h"
#include "data/io/LocalStoreIO.h"
#include "dv/DvGame.h"
#include "dv/DvHeroTurn.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvPlayer.h"
#include "dv/GameView.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreSqlite.h"
#include "platform/Random.h"
#include "platform/Tweener.h"

#include "Medians.h"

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

// No display, but the monsters may use their items as on the play screen.
class PlayingView : public dv::GameView {
public:
    bool isPlayScreen() override { return true; }
};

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
    dv::GameView::install(std::make_shared<PlayingView>());
    freshScreen();
}

// A hero nothing kills, on a fresh floor of the seed, with every monster
// hunting it.
std::shared_ptr<dv::DvPlayer> freshGame(uint32_t seed) {
    freshScreen();
    const auto hero = dv::DvGame::newGame("FIGHTER", screen.get(), static_cast<int>(seed % 7), seed);
    hero->maxHp = hero->hp = 100000;
    return hero;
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
        dv::DvHeroTurn::passTurn(screen.get());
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

// Whether each save of the run differs from the one before.
bool changing(const benchmark::State& state) {
    return state.range(0) != 0;
}

void BM_SaveToStore(benchmark::State& state) {
    const auto hero = freshGame(11);
    int64_t saves = 0;
    for (auto _ : state) {
        if (changing(state)) hero->hp = hero->maxHp - static_cast<int>(++saves % 2);
        if (!dv::DvGame::save()) state.SkipWithError("the save was refused");
    }
    dv::DvGame::endGame();
}
BENCHMARK(BM_SaveToStore)
    ->ArgName("changed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The store's file, for the reference below.
std::filesystem::path storeFolder;

// One text a query of the game's store answers (the save's row, a pragma).
std::string queryGameStore(const char* sql) {
    std::string out;
    sqlite3* store = nullptr;
    if (sqlite3_open_v2((storeFolder / "store.sqlite").c_str(), &store, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(store, sql, -1, &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, data::io::LocalStoreIO::StoreName, -1, SQLITE_STATIC);
            if (sqlite3_step(q) == SQLITE_ROW)
                out.assign(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                           static_cast<size_t>(sqlite3_column_bytes(q, 0)));
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(store);
    return out;
}

// Reference for the save: the same record texts (the save's rows as the
// store holds them, at full hit points and one short) upserted into a bare
// SQLite file of the same table and settings (journal mode and page size
// read from the game's store, synchronous FULL, one immediate transaction a
// save), with a statement made once: no serialising, no store layer.
void BM_SaveBareSqliteUpsert(benchmark::State& state) {
    std::string records[2];
    {
        const auto hero = freshGame(11);
        for (std::string& record : records) {
            if (!dv::DvGame::save()) state.SkipWithError("the save was refused");
            record = queryGameStore("SELECT record FROM slots WHERE name = ?1");
            --hero->hp;
        }
        dv::DvGame::endGame();
    }
    const std::string journal = queryGameStore("PRAGMA journal_mode");
    const std::string pageSize = queryGameStore("PRAGMA page_size");
    if (records[0].empty() || records[0] == records[1] || journal.empty() || pageSize.empty()) {
        state.SkipWithError("the store holds no save");
        return;
    }
    const auto path = storeFolder / "bare.sqlite";
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    for (const std::string& sql :
         {"PRAGMA page_size=" + pageSize, "PRAGMA journal_mode=" + journal,
          std::string("PRAGMA synchronous=FULL"),
          std::string(
              "CREATE TABLE IF NOT EXISTS slots (name TEXT PRIMARY KEY NOT NULL, record TEXT NOT NULL)")})
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("the bare store could not be set up");
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO slots (name, record) VALUES (?1, ?2) "
                       "ON CONFLICT(name) DO UPDATE SET record = excluded.record",
                       -1, &upsert, nullptr);
    int64_t saves = 0;
    for (auto _ : state) {
        const std::string& record = records[changing(state) ? ++saves % 2 : 0];
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(upsert, 1, data::io::LocalStoreIO::StoreName, -1, SQLITE_STATIC);
        sqlite3_bind_text64(upsert, 2, record.data(), record.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("the upsert failed");
        sqlite3_reset(upsert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("the commit failed");
    }
    state.counters["record_bytes"] = static_cast<double>(records[0].size());
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_SaveBareSqliteUpsert)
    ->ArgName("changed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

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
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* which : {"/changed:0", "/changed:1"}) {
        const auto ours = reporter.medians.find(std::string("BM_SaveToStore") + which);
        const auto bare = reporter.medians.find(std::string("BM_SaveBareSqliteUpsert") + which);
        if (ours != reporter.medians.end() && bare != reporter.medians.end())
            std::printf(
                "\nsave of a running game, %s (medians of CPU time): %.1f us, bare SQLite upsert of its "
                "record %.1f us, ratio %.2f (target <= 4)\n",
                which[9] == '0' ? "the same record again" : "a changed record", ours->second, bare->second,
                ours->second / bare->second);
    }
    benchmark::Shutdown();
    platform::LocalStore::install(nullptr);
    data::io::LocalStoreIO::reset();
    std::filesystem::remove_all(folder);
    return 0;
}
