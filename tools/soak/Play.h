#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

// What a run of floors came to.
struct PlayFigures {
    long floors = 0;
    long turns = 0;
    long deaths = 0;
    long gameOvers = 0;
    long cleared = 0;
    long stairsTaken = 0;
    long outOfTurns = 0;
    long roundTrips = 0;
    // Monsters that came back from a save with their row's spells.
    long mirrorsGrown = 0;
    // A digest of the state of every creature after every turn and of the
    // random draws made: two runs of one build, or two builds that must play
    // alike, give the same one.
    uint64_t digest = 0xcbf29ce484222325ull;
    std::vector<std::string> failures;
};

struct PlayOptions {
    long firstSeed = 0;
    long seeds = 1;
    int maxTurns = 1500;
    bool verbose = false;
    // Only this floor index and this class, when set (reproducing a failure).
    int onlyFloor = -1;
    std::string onlyClass;
};

// For each seed, each floor index 0 to 7 with a hero of each class: the
// floor built from the seed, played by the autopilot for at most maxTurns
// turns with the invariants checked after every turn, a save, load and save
// midway (play goes on in the loaded game) and at the end that must give the
// same blocks.
PlayFigures play(const PlayOptions& options);

// Real saves for the whole-game fuzz target, in SaveBlocks' byte form: per
// seed, each floor index with the class of the seed's turn, played for a
// while. Returns how many files were written.
int writeSaves(const std::string& folder, const PlayOptions& options);

} // namespace soak
