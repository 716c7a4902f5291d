/*
 * Parses text tables and answers lookups by column and value. Text from a string or from the
 * platform's loader goes through buildFromText, which sends each line to readDeclaration or
 * readRow. Declarations append to one column list that the table and its rows share, and a row is
 * cut up by the columns known at that moment, so declarations must come before the rows that use
 * them. A finished table is registered in Resources.
 */
#include "data/StatsFile.h"

#include "data/DebugTrace.h"
#include "data/Resources.h"
#include "platform/TextLoader.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace data {

namespace {

// Empty parts are kept: "a", two spaces, "b" gives "a", "", "b". The parts are views into the line
// and must not outlive its text.
std::vector<std::string_view> splitAtSpaces(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t space = line.find(' ', start);
        if (space == std::string_view::npos) {
            parts.push_back(line.substr(start));
            return parts;
        }
        parts.push_back(line.substr(start, space - start));
        start = space + 1;
    }
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Length in characters of UTF-8 text: continuation bytes are not counted.
std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the top bits 10, which is what the mask tests.
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The integer written at the start of the text; reading stops at the first
// character that cannot continue it. Values beyond 32 bits saturate.
std::optional<int> leadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isWhite(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    // One above the largest int, so that -2147483648 survives the negation below. Capping after
    // every digit also keeps a long run of digits from overflowing the 64-bit value.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) value = limit;
    }
    if (negative) value = -value;
    // Only a positive value can still be one too large here.
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    return static_cast<int>(value);
}

} // namespace

StatsFile::StatsFile(std::string filename)
    : m_filename(std::move(filename)), m_fieldDescs(std::make_shared<StatsFileEntry::FieldDescs>()) {}

std::shared_ptr<StatsFile> StatsFile::loadFromString(const std::string& name, std::string_view text) {
    auto file = std::make_shared<StatsFile>(name);
    file->buildFromText(text);
    // Registered only after the build, so a lookup by name never meets a half-read table.
    Resources::statsFiles[name] = file;
    return file;
}

std::shared_ptr<StatsFile> StatsFile::loadFile(const std::string& fileName) {
    auto file = std::make_shared<StatsFile>(fileName);
    auto loader = platform::TextLoader::create();
    // The callback holds its own reference, so the table lives until the file is read even if the
    // caller drops the returned pointer. Until then m_loaded stays false.
    bool started = loader->load(
        fileName,
        [file](const std::string& text) {
            file->buildFromText(text);
            Resources::statsFiles[file->m_filename] = file;
        },
        [] {});
    if (!started) return nullptr;
    return file;
}

void StatsFile::buildFromText(std::string_view text) {
    std::size_t start = 0;
    // The bound includes the end of the text: after a closing CR LF one last empty line is read,
    // and dropped as too short.
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (lowerCase(line.substr(0, 6)) == "field ") {
            readDeclaration(line);
        } else if (!line.empty() && line[0] == ';') {
            // comment
        } else if (characterCount(line) <= m_fieldDescs->size()) {
            // too short to be a row; this also drops empty lines
        } else {
            readRow(line);
        }
        if (end == std::string_view::npos) break;
        start = end + 2;
    }
    m_loaded = true;
}

void StatsFile::readDeclaration(std::string_view line) {
    std::vector<std::string_view> parts = splitAtSpaces(line);
    // Exactly three parts are accepted. A doubled space adds an empty part, so such a line is
    // traced and declares no column.
    if (parts.size() != 3) {
        DebugTrace::trace("Syntax error in field definition \"" + std::string(line) +
                          "\" (more than 3 words).");
        return;
    }
    std::string type = lowerCase(parts[1]);
    if (type == "string") {
        m_fieldDescs->emplace_back(StatsFileFieldType::FIELD_STRING, std::string(parts[2]));
    } else if (type == "int") {
        m_fieldDescs->emplace_back(StatsFileFieldType::FIELD_INT, std::string(parts[2]));
    } else {
        DebugTrace::trace("Syntax error in field definition (unknown type \"" + std::string(parts[1]) +
                          "\".");
    }
}

void StatsFile::readRow(std::string_view line) {
    std::vector<std::string_view> parts = splitAtSpaces(line);
    std::size_t next = 0;
    // Hands out the next non-empty part, so a run of spaces separates cells just as one space
    // does, and callers may take front() of a part without checking.
    auto takePart = [&]() -> std::optional<std::string_view> {
        while (next < parts.size() && parts[next].empty())
            ++next;
        if (next >= parts.size()) return std::nullopt;
        return parts[next++];
    };

    std::vector<StatsFileValue> fields;
    fields.reserve(m_fieldDescs->size());
    bool exhausted = false;
    for (const StatsFileFieldDesc& desc : *m_fieldDescs) {
        bool isInt = desc.m_type == StatsFileFieldType::FIELD_INT;
        std::optional<std::string_view> part = exhausted ? std::nullopt : takePart();
        // Once the line runs out, each remaining column is filled with 0 or an empty string, so a
        // row has a cell for every column declared so far.
        if (!part) {
            exhausted = true;
            fields.push_back(isInt ? StatsFileValue(0) : StatsFileValue(std::string()));
            continue;
        }
        if (isInt) {
            std::optional<int> value = leadingInteger(*part);
            // Text that does not start with a number gives a default-made value, unlike a missing
            // cell, which gives 0. "12abc" gives 12.
            fields.push_back(value ? StatsFileValue(*value) : StatsFileValue());
            continue;
        }
        std::string value(*part);
        bool closed = true;
        // A quoted cell may span several parts. From "Long sword" 5 the first part is "Long with
        // no second quote, so sword" is joined on, and 5 is left for the next column.
        if (value.front() == '"' && value.find('"', 1) == std::string::npos) {
            closed = false;
            while (std::optional<std::string_view> more = takePart()) {
                // Parts are rejoined with one space, so a longer run of spaces inside quotes
                // shrinks to one.
                value += ' ';
                value += *more;
                if (value.find('"', 1) != std::string::npos) {
                    closed = true;
                    break;
                }
            }
        }
        if (!closed) {
            // A quote left open runs to the end of the line: keep all of it
            // but the opening quote.
            value.erase(0, 1);
        } else if (value.front() == '"') {
            value = value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string();
        }
        fields.push_back(StatsFileValue(std::move(value)));
    }
    // Added at the front, so among rows with the same key the one latest in the text is found
    // first. The row shares the column list instead of copying it.
    m_entries.push_front(std::make_shared<StatsFileEntry>(m_fieldDescs, std::move(fields)));
}

template <class T>
std::shared_ptr<StatsFileEntry> StatsFile::findEntry(std::string_view column, const T& value) const {
    // Every row shares the table's columns, so the column is looked up once
    // and the cells are compared in place.
    std::size_t index = 0;
    while (index < m_fieldDescs->size() && (*m_fieldDescs)[index].m_name != column)
        ++index;
    // An unknown column gives null, just as a value without a row does. Names are compared with
    // case.
    if (index == m_fieldDescs->size()) return nullptr;
    for (const auto& entry : m_entries) {
        // The size check matters because a declaration placed after a row lengthens the shared
        // column list but not that row's cells.
        if (index < entry->m_fields.size() && entry->m_fields[index] == value) return entry;
    }
    return nullptr;
}

std::shared_ptr<StatsFileEntry> StatsFile::getEntry(std::string_view column, std::string_view value) const {
    return findEntry(column, value);
}

std::shared_ptr<StatsFileEntry> StatsFile::getEntry(std::string_view column, int value) const {
    return findEntry(column, value);
}

} // namespace data
