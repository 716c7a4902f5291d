#pragma once

#include <string>

namespace dv {

// A change as the player reads it: "+3", "-2", "0". Built by appending, since
// GCC 12 at -O3 reports a false -Wrestrict for a literal + temporary string.
inline std::string signedNumber(int value) {
    std::string text;
    if (value > 0) text += '+';
    text += std::to_string(value);
    return text;
}

} // namespace dv
