#include "platform/Random.h"

namespace platform {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}

double Random::next() {
    ++s_draws;
    // 53 random bits give every double in [0, 1) on the 2^-53 grid.
    return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

void Random::seed(uint64_t s) {
    engine().seed(s);
}

void Random::reseedFromEntropy() {
    std::random_device rd;
    std::seed_seq seq{rd(), rd(), rd(), rd()};
    engine().seed(seq);
}

} // namespace platform
