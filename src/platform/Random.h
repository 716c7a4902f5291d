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
    static void seed(uint64_t s);
    // Back to an unpredictable seed.
    static void reseedFromEntropy();

private:
    static std::mt19937_64& engine();
};

} // namespace platform
