#pragma once

#include "mirel/MrlUtil.h"

#include <functional>

namespace dv {

// Picks one of the candidates in one pass with a running total: a candidate
// of weight w replaces the current choice when a fresh uniform draw is above
// total / (total + w), so each is chosen with probability w / (sum of
// weights). Candidates of weight 0 or less are never chosen; the first
// candidate of positive weight is always taken, even by a draw of exactly 0.
// Returns end when nothing can be chosen.
template <class Iterator, class Weight>
Iterator weightedChoice(Iterator begin, Iterator end, const Weight& weightOf) {
    Iterator choice = end;
    double total = 0;
    for (Iterator it = begin; it != end; ++it) {
        const double w = static_cast<double>(weightOf(*it));
        if (w <= 0) continue;
        const double draw = mirel::MrlUtil::random();
        if (choice == end || draw > total / (total + w)) choice = it;
        total += w;
    }
    return choice;
}

} // namespace dv
