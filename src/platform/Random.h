#pragma once

#include "platform/MersenneTwister64.h"

#include <cstdint>

namespace platform {

// The process's one source of uniform random numbers. Unseeded (seeded from
// the system's entropy) unless a test or tool calls seed.
class Random {
public:
    // A real in [0, 1); inline, as the path search draws one per step.
    static double next() {
        ++s_draws;
        // 53 random bits give every double in [0, 1) on the 2^-53 grid.
        return static_cast<double>(s_engine() >> 11) * 0x1.0p-53;
    }
    // Passes over n reals as if they were drawn and thrown away.
    static void discard(uint64_t n) {
        s_draws += n;
        s_engine.discard(n);
    }
    // Reals handed out since the process started (tools that compare runs).
    static uint64_t draws() { return s_draws; }
    static void seed(uint64_t s);
    // Back to an unpredictable seed.
    static void reseedFromEntropy();

private:
    // Made at compile time; seeded from entropy at the first draw unless
    // seeded before.
    static constinit inline MersenneTwister64 s_engine{};
    static inline uint64_t s_draws = 0;
};

} // namespace platform
