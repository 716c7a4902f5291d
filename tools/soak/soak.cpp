// Plays whole floors headless and checks the game's rules after every turn;
// or kills a saving game again and again and checks the store each time.
//   game_soak [--seed FIRST] [--seeds N] [--turns N] [--floor INDEX] [--class ID] [--verbose]
//   game_soak --crash KILLS --dir FOLDER [--seed S]
//   game_soak --write-saves FOLDER [--seed FIRST] [--seeds N]   (seeds of the game loader's fuzz target)
// Exits 1 on the first failure of the crash test, or when any floor failed.
#include "Crash.h"
#include "Play.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int usage() {
    std::fprintf(
        stderr,
        "usage: game_soak [--seed FIRST] [--seeds N] [--turns N] [--floor INDEX] [--class ID] [--verbose]\n"
        "       game_soak --crash KILLS --dir FOLDER [--seed S]\n"
        "       game_soak --write-saves FOLDER [--seed FIRST] [--seeds N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    soak::PlayOptions options;
    int kills = 0;
    std::string folder, savesFolder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        if (arg == "--seed")
            options.firstSeed = std::strtol(value, nullptr, 10);
        else if (arg == "--seeds")
            options.seeds = std::strtol(value, nullptr, 10);
        else if (arg == "--turns")
            options.maxTurns = static_cast<int>(std::strtol(value, nullptr, 10));
        else if (arg == "--floor")
            options.onlyFloor = static_cast<int>(std::strtol(value, nullptr, 10));
        else if (arg == "--class")
            options.onlyClass = value;
        else if (arg == "--crash")
            kills = static_cast<int>(std::strtol(value, nullptr, 10));
        else if (arg == "--write-saves")
            savesFolder = value;
        else if (arg == "--dir")
            folder = value;
        else
            return usage();
    }
    if (options.seeds < 1 || options.maxTurns < 2) return usage();
    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    if (!savesFolder.empty()) {
        const int n = soak::writeSaves(savesFolder, options);
        std::printf("game_soak: %d saves written to %s\n", n, savesFolder.c_str());
        return n > 0 ? 0 : 1;
    }
    if (kills > 0) {
        if (folder.empty()) return usage();
        const auto f = soak::crash(folder, kills, static_cast<unsigned>(options.firstSeed));
        std::printf("soak crash: %d kills, %d saves; the store held the finished save %d times and the one "
                    "being written %d times (%.1f s)\n",
                    f.kills, f.saves, f.previous, f.next, seconds());
        if (!f.failure.empty()) {
            std::fprintf(stderr, "soak crash: %s\n", f.failure.c_str());
            return 1;
        }
        return 0;
    }

    const auto f = soak::play(options);
    std::printf(
        "soak: %ld floors from seed %ld, %ld turns, %ld deaths (%ld game overs), %ld floors cleared, "
        "%ld stairs taken, %ld out of turns, %ld save round trips (%ld mirror copies back with their row's "
        "spells), %zu failures, digest %016llx (%.1f s)\n",
        f.floors, options.firstSeed, f.turns, f.deaths, f.gameOvers, f.cleared, f.stairsTaken, f.outOfTurns,
        f.roundTrips, f.mirrorsGrown, f.failures.size(), static_cast<unsigned long long>(f.digest),
        seconds());
    return f.failures.empty() ? 0 : 1;
}
