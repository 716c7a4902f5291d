// Any text given to the table reader: it must neither crash nor read out of
// bounds, and every row and column it builds must be readable.
#include "data/StatsFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    data::StatsFile file("fuzz.txt");
    file.buildFromText(text);

    size_t sum = 0;
    for (const auto& entry : file.iterator()) {
        for (size_t i = 0; i <= entry->m_fields.size(); ++i) {
            data::StatsFileValue v = entry->getFieldByIndex(i);
            sum += v.isInt() ? static_cast<size_t>(v.asInt()) : v.asString().size();
        }
        if (file.m_fieldDescs) {
            for (const auto& desc : *file.m_fieldDescs)
                sum += entry->getField(desc.m_name).isNull();
        }
        sum += entry->getField("no such column").isNull();
    }
    if (file.m_fieldDescs && !file.m_fieldDescs->empty()) {
        const std::string& first = file.m_fieldDescs->front().m_name;
        sum += file.getEntry(first, "x") != nullptr;
        sum += file.getEntry(first, 1) != nullptr;
    }
    // Keeps the reads from being optimised away.
    volatile size_t sink = sum;
    (void)sink;
    return 0;
}
