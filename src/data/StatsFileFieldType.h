#pragma once

#include <string_view>

namespace data {

// Column type of a text table; its text form is its name.
enum class StatsFileFieldType { FIELD_INT = 0, FIELD_STRING = 1 };

constexpr int index(StatsFileFieldType type) {
    return static_cast<int>(type);
}

constexpr std::string_view name(StatsFileFieldType type) {
    return type == StatsFileFieldType::FIELD_INT ? "FIELD_INT" : "FIELD_STRING";
}

} // namespace data
