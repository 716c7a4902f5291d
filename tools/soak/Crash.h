#pragma once

#include <string>

namespace soak {

struct CrashFigures {
    int kills = 0;
    // What the store held after a kill: the last save the child had
    // finished, or the one it was writing when it died.
    int previous = 0;
    int next = 0;
    int saves = 0;
    std::string failure;
};

// Kills a saving child process again and again: each child writes one whole
// save into the SQLite store in the folder, then keeps playing and saving the
// game until a SIGKILL at a random moment ends it. After every kill the store
// must open and hold either the last save the child finished or the one it
// was writing, whole, and that save must load and save back to the same
// blocks; the next child goes on with the loaded game.
CrashFigures crash(const std::string& folder, int kills, unsigned seed);

} // namespace soak
