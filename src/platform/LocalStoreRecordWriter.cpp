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

// "-2147483648" and a comma.
constexpr size_t MostBytesPerInt = 12;

// "00" to "99", two bytes each.
constexpr std::array<char, 200> TwoDigits = [] {
    std::array<char, 200> digits{};
    for (int i = 0; i < 100; ++i) {
        digits[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        digits[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return digits;
}();

// The decimal digits, as the record's JSON writes an integer; the save's
// integers are mostly one or two digits long.
char* decimal(char* at, int32_t value) {
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        *at++ = '-';
        magnitude = 0u - magnitude;
    }
    if (magnitude < 10) {
        *at = static_cast<char>('0' + magnitude);
        return at + 1;
    }
    if (magnitude < 100) {
        at[0] = TwoDigits[2 * magnitude];
        at[1] = TwoDigits[2 * magnitude + 1];
        return at + 2;
    }
    return std::to_chars(at, at + MostBytesPerInt, magnitude).ptr;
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
    // Gathered on the stack and added a buffer at a time.
    char buffer[1024];
    char* at = buffer;
    *at++ = '[';
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (static_cast<size_t>(buffer + sizeof buffer - at) < MostBytesPerInt) {
            _out.append(buffer, at);
            at = buffer;
        }
        if (it != values.begin()) *at++ = ',';
        at = decimal(at, *it);
    }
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
