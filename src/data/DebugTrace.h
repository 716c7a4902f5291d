#pragma once

#include <string_view>

namespace data {

// The data layer's debug trace output: one line per message on stderr.
class DebugTrace {
public:
    static void trace(std::string_view message);
};

} // namespace data
