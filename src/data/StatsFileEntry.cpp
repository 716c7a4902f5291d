/*
 * Looks up row cells by column name or index; a short row or unknown name gives the null value.
 */
#include "data/StatsFileEntry.h"

namespace data {

StatsFileValue StatsFileEntry::getField(std::string_view name) const {
    for (std::size_t i = 0; i < m_fieldDescs->size(); ++i) {
        if ((*m_fieldDescs)[i].m_name == name) return getFieldByIndex(i);
    }
    return {};
}

StatsFileValue StatsFileEntry::getFieldByIndex(std::size_t index) const {
    return index < m_fields.size() ? m_fields[index] : StatsFileValue{};
}

} // namespace data
