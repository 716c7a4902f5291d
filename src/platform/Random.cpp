/*
 * Reseeds the shared engine from a number or entropy, leaving the draw count unchanged.
 */
#include "platform/Random.h"

#include <random>

namespace platform {

void Random::seed(uint64_t s) {
    s_engine.seed(s);
}

void Random::reseedFromEntropy() {
    std::random_device rd;
    std::seed_seq seq{rd(), rd(), rd(), rd()};
    s_engine.seed(seq);
}

} // namespace platform
