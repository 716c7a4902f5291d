// The save of a running game, serialising included, beside its reference: a
// bare SQLite upsert of the very record text the game stored, into a file of
// the same table, journal mode, page size and synchronous setting, one
// immediate transaction a save, with a statement prepared once. The ratio of
// their median CPU times is printed at the end.
//
// Each runs twice: /0 stores the same record every time, which SQLite writes
// no page for (it finds the row unchanged); /1 stores a record that differs
// from the last one (the hero's hit points alternate), as every save in play
// does, so each commit writes and syncs its journal and pages.
#include "data/Configuration.h"
#include "data/StatsFileEmbed.h"
#include "data/io/LocalStoreIO.h"
#include "dv/DvGame.h"
#include "dv/DvItemHooks.h"
#include "dv/DvItemRules.h"
#include "dv/DvPlayer.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreSqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path folder;
std::shared_ptr<mirel::MrlState> screen;

std::filesystem::path gameStore() {
    return folder / "store.sqlite";
}

// A game of a fixed seed on a fresh screen, as a player's on its first floor.
std::shared_ptr<dv::DvPlayer> freshGame() {
    dv::DvGame::endGame();
    if (screen) screen->destroy();
    screen = std::make_shared<mirel::MrlState>();
    screen->create();
    mirel::MrlGraphics::_state = screen.get();
    return dv::DvGame::newGame("FIGHTER", screen.get(), 4, 11);
}

// Whether each save of the run differs from the one before (the argument).
bool changing(const benchmark::State& state) {
    return state.range(0) != 0;
}

void BM_SaveRunningGame(benchmark::State& state) {
    const auto hero = freshGame();
    const int hp = hero->hp;
    int64_t saves = 0;
    for (auto _ : state) {
        if (changing(state)) hero->hp = hp - static_cast<int>(++saves % 2);
        if (!dv::DvGame::save()) state.SkipWithError("the save was refused");
    }
    dv::DvGame::endGame();
}
BENCHMARK(BM_SaveRunningGame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
// Fixed counts, for instruction counts under callgrind: the difference of two
// runs (--benchmark_filter=/iterations:) is what the saves between cost.
BENCHMARK(BM_SaveRunningGame)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK(BM_SaveRunningGame)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(300);

// One text a query of the game's store answers (a row's column, a pragma).
std::string queryGameStore(const char* sql) {
    std::string out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(gameStore().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, data::io::LocalStoreIO::StoreName, -1, SQLITE_STATIC);
            if (sqlite3_step(q) == SQLITE_ROW)
                out.assign(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                           static_cast<size_t>(sqlite3_column_bytes(q, 0)));
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return out;
}

void BM_SaveBareSqliteUpsert(benchmark::State& state) {
    // The game's two records: its hero at full hit points and one short.
    std::string records[2];
    {
        const auto hero = freshGame();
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
        state.SkipWithError("the game's store holds no save");
        return;
    }
    const auto path = folder / "bare.sqlite";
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
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveBareSqliteUpsert)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK(BM_SaveBareSqliteUpsert)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Keeps the median CPU time of every benchmark for the closing line.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
    }
};

} // namespace

int main(int argc, char** argv) {
    folder = std::filesystem::temp_directory_path() / ("duvessa_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::LocalStore::install(platform::LocalStoreSqlite::open(gameStore().string()));
    mirel::MrlGraphics::setGameData(nullptr, 480, 320, 1);
    data::Configuration::tileSize = 16;
    data::Configuration::zoom = 2;
    data::StatsFileEmbed::loadEmbeddedFiles();
    dv::DvItemRules::install();
    dv::DvItemHooks::isPlayScreen = [] { return true; };
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* which : {"/0", "/1"}) {
        const auto game = reporter.medians.find(std::string("BM_SaveRunningGame") + which);
        const auto bare = reporter.medians.find(std::string("BM_SaveBareSqliteUpsert") + which);
        if (game != reporter.medians.end() && bare != reporter.medians.end())
            std::printf(
                "save of a running game%s, median CPU: %.1f us; bare SQLite upsert of its record: %.1f us; "
                "ratio %.2f\n",
                which[1] == '0' ? ", the same record again" : ", a changed record", game->second,
                bare->second, game->second / bare->second);
    }
    benchmark::Shutdown();
    dv::DvGame::endGame();
    if (screen) screen->destroy();
    platform::LocalStore::install(nullptr);
    data::io::LocalStoreIO::reset();
    std::filesystem::remove_all(folder);
    return 0;
}
