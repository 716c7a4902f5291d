#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Writes the compact JSON of a record straight from its values, byte for
// byte as LocalStoreRecord::toJson writes the record of the same keys and
// values, without building the record: for a caller that keeps its values
// in its own form (the save keeps thousands of integers).
//
// Keys are given in the order the record keeps them, ascending by bytes,
// each once; a key out of that order throws std::logic_error, as its text
// would differ from the record's.
class LocalStoreRecordWriter {
public:
    LocalStoreRecordWriter();

    void addInt(std::string_view key, int64_t value);
    void addText(std::string_view key, std::string_view value);
    void addInts(std::string_view key, const std::vector<int32_t>& values);
    void addTexts(std::string_view key, const std::vector<std::string>& values);

    // Room for a text of that many bytes, made at once.
    void reserve(size_t bytes) { _out.reserve(bytes); }
    // The record's text; the writer starts an empty record again.
    std::string take();

private:
    void key(std::string_view name);
    void text(std::string_view value);

    std::string _out;
    std::string _lastKey;
};

} // namespace platform
