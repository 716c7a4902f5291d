#include "platform/Random.h"

namespace platform {

void Random::seed(uint64_t s) {
    engine().seed(s);
}

void Random::reseedFromEntropy() {
    std::random_device rd;
    std::seed_seq seq{rd(), rd(), rd(), rd()};
    engine().seed(seq);
}

} // namespace platform
