#pragma once

#include <cstdint>

namespace mirel {

// A pair of integers whose users decide how the two ends are read.
struct Range {
    int32_t start = 0;
    int32_t end = 0;

    Range() = default;
    Range(int32_t from, int32_t to) : start(from), end(to) {}
};

} // namespace mirel
