#pragma once

#include "data/StatsFileFieldType.h"

#include <string>

namespace data {

// One column declaration: its type and its name as declared (case kept).
class StatsFileFieldDesc {
public:
    StatsFileFieldDesc(StatsFileFieldType type, std::string name) : m_type(type), m_name(std::move(name)) {}

    StatsFileFieldType m_type;
    std::string m_name;
};

} // namespace data
