/*
 * Prints by explicit length, because a string_view need not end in a null.
 */
#include "data/DebugTrace.h"

#include <cstdio>

namespace data {

void DebugTrace::trace(std::string_view message) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

} // namespace data
