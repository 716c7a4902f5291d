#pragma once

#include <string>
#include <string_view>

namespace data {

// A cell of a text table: an integer, a text, or no value (an Int cell whose
// text held no integer, or a column the row does not reach).
class StatsFileValue {
public:
    StatsFileValue() = default;
    StatsFileValue(int value) : m_kind(Kind::Int), m_int(value) {}
    StatsFileValue(std::string value) : m_kind(Kind::String), m_string(std::move(value)) {}

    bool isNull() const { return m_kind == Kind::Null; }
    bool isInt() const { return m_kind == Kind::Int; }
    bool isString() const { return m_kind == Kind::String; }

    // Readers store a missing integer as 0.
    int asInt() const { return m_int; }
    // The empty text when the cell holds no text.
    const std::string& asString() const { return m_string; }

    bool operator==(int other) const { return isInt() && m_int == other; }
    bool operator==(std::string_view other) const { return isString() && m_string == other; }
    bool operator==(const std::string& other) const { return *this == std::string_view(other); }
    bool operator==(const char* other) const { return *this == std::string_view(other); }
    bool operator==(const StatsFileValue& other) const = default;

private:
    enum class Kind { Null, Int, String };
    Kind m_kind = Kind::Null;
    int m_int = 0;
    std::string m_string;
};

} // namespace data
