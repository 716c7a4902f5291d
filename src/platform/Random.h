#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The process's one source of uniform random numbers. Unseeded (seeded from
// the system's entropy) unless a test or tool calls seed.
class Random {
public:
    // A real in [0, 1).
    static double next();
    // Reals handed out since the process started (tools that compare runs).
    static uint64_t draws() { return s_draws; }
    static void seed(uint64_t s);
    // Back to an unpredictable seed.
    static void reseedFromEntropy();

private:
    static std::mt19937_64& engine();
    static inline uint64_t s_draws = 0;
};

} // namespace platform
