#pragma once

#include "data/StatsFileValue.h"

#include <ostream>

namespace data {

// Readable table cells in test failure messages.
inline void PrintTo(const StatsFileValue& value, std::ostream* os) {
    if (value.isNull())
        *os << "(no value)";
    else if (value.isInt())
        *os << value.asInt();
    else
        *os << '"' << value.asString() << '"';
}

} // namespace data
