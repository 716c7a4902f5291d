#include "platform/LocalStoreRecordWriter.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

// The bytes the record's JSON writes as they are inside a text: printable
// ASCII other than the quote and the backslash. Any other byte (escapes,
// UTF-8, bytes that are not UTF-8) sends the text to the record's own
// writer.
constexpr std::array<bool, 256> PlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7f; ++c)
        plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// A comma and "-2147483648".
constexpr size_t MostBytesPerInt = 12;

// The integers most saves hold (tiles, counts, small stats) written from a
// table, each ",<digits>" padded to eight bytes with its length last: a
// copy of eight bytes and a step, without a branch per digit.
constexpr int32_t TableLeast = -128;
constexpr int32_t TableEnd = 1024;
struct TableEntry {
    char bytes[7];
    char length;
};
constexpr std::array<TableEntry, TableEnd - TableLeast> SmallInts = [] {
    std::array<TableEntry, TableEnd - TableLeast> table{};
    for (int32_t value = TableLeast; value < TableEnd; ++value) {
        TableEntry& entry = table[static_cast<size_t>(value - TableLeast)];
        char digits[4] = {};
        int count = 0;
        for (int32_t rest = value < 0 ? -value : value; count == 0 || rest > 0; rest /= 10)
            digits[count++] = static_cast<char>('0' + rest % 10);
        int at = 0;
        entry.bytes[at++] = ',';
        if (value < 0) entry.bytes[at++] = '-';
        while (count > 0)
            entry.bytes[at++] = digits[--count];
        entry.length = static_cast<char>(at);
    }
    return table;
}();

// ",<digits>", as the record's JSON writes an integer after a comma.
char* commaAndDecimal(char* at, int32_t value) {
    if (value >= TableLeast && value < TableEnd) {
        const TableEntry& entry = SmallInts[static_cast<size_t>(value - TableLeast)];
        std::memcpy(at, &entry, sizeof entry);
        return at + entry.length;
    }
    *at++ = ',';
    return std::to_chars(at, at + MostBytesPerInt, value).ptr;
}

} // namespace

LocalStoreRecordWriter::LocalStoreRecordWriter() : _out(1, '{') {}

void LocalStoreRecordWriter::key(std::string_view name) {
    if (_out.size() > 1) {
        if (name <= std::string_view(_lastKey))
            throw std::logic_error("record key \"" + std::string(name) + "\" written after \"" + _lastKey +
                                   "\": keys go in ascending order, each once");
        _out.push_back(',');
    }
    _lastKey.assign(name);
    text(name);
    _out.push_back(':');
}

void LocalStoreRecordWriter::text(std::string_view value) {
    for (const char c : value) {
        if (!PlainBytes[static_cast<unsigned char>(c)]) {
            _out += nlohmann::json(std::string(value))
                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
    }
    const size_t start = _out.size();
    _out.resize(start + value.size() + 2);
    char* at = _out.data() + start;
    *at++ = '"';
    if (!value.empty()) std::memcpy(at, value.data(), value.size());
    at[value.size()] = '"';
}

void LocalStoreRecordWriter::addInt(std::string_view name, int64_t value) {
    key(name);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    _out.append(digits, end);
}

void LocalStoreRecordWriter::addText(std::string_view name, std::string_view value) {
    key(name);
    text(value);
}

void LocalStoreRecordWriter::addInts(std::string_view name, const std::vector<int32_t>& values) {
    key(name);
    if (values.empty()) {
        _out.append("[]");
        return;
    }
    // Gathered on the stack and added a buffer at a time, every value after
    // a comma; the first comma becomes the bracket.
    char buffer[1024];
    char* at = buffer;
    bool first = true;
    for (const int32_t value : values) {
        if (static_cast<size_t>(buffer + sizeof buffer - at) < MostBytesPerInt) {
            if (first) buffer[0] = '[';
            first = false;
            _out.append(buffer, at);
            at = buffer;
        }
        at = commaAndDecimal(at, value);
    }
    if (first) buffer[0] = '[';
    _out.append(buffer, at);
    _out.push_back(']');
}

void LocalStoreRecordWriter::addTexts(std::string_view name, const std::vector<std::string>& values) {
    key(name);
    _out.push_back('[');
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) _out.push_back(',');
        text(values[i]);
    }
    _out.push_back(']');
}

std::string LocalStoreRecordWriter::take() {
    _out.push_back('}');
    std::string done = std::move(_out);
    _out.assign(1, '{');
    _lastKey.clear();
    return done;
}

} // namespace platform
