#pragma once

#include "data/StatsFileFieldDesc.h"
#include "data/StatsFileValue.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace data {

// One row of a table. The column list is the table's own, shared and not
// copied, so a column declared after this row was read shows through it too
// (with no value).
class StatsFileEntry {
public:
    using FieldDescs = std::vector<StatsFileFieldDesc>;

    StatsFileEntry(std::shared_ptr<const FieldDescs> fieldDescs, std::vector<StatsFileValue> fields)
        : m_fieldDescs(std::move(fieldDescs)), m_fields(std::move(fields)) {}

    // Value of the first column declared with exactly this name; no value when
    // there is no such column or the row does not reach it.
    StatsFileValue getField(std::string_view name) const;
    StatsFileValue getFieldByIndex(std::size_t index) const;

    std::shared_ptr<const FieldDescs> m_fieldDescs;
    std::vector<StatsFileValue> m_fields;
};

} // namespace data
