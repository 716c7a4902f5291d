#pragma once

#include <cstdlib>

// Set by the test run of every benchmark program (DUVESSA_BENCH_BRIEF): a
// benchmark that sets its own length (frames of a window loop) keeps it
// short, as the run only shows that it still works.
inline bool benchBrief() {
    return std::getenv("DUVESSA_BENCH_BRIEF") != nullptr;
}
