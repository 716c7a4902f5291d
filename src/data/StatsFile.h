#pragma once

#include "data/StatsFileEntry.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace data {

// A text table: typed, named columns declared at the top, then one row per
// CR LF-terminated line with values separated by single spaces.
class StatsFile {
public:
    using Entries = std::deque<std::shared_ptr<StatsFileEntry>>;

    explicit StatsFile(std::string filename);

    // Builds a table from the text and registers it in Resources::statsFiles
    // under the name, replacing any table registered there before.
    static std::shared_ptr<StatsFile> loadFromString(const std::string& name, std::string_view text);

    // Reads the named local file between frames: returns the still empty
    // table at once, or none when the platform refuses the name. The table
    // is built and registered when the file has been read; a file that
    // cannot be read leaves it empty and unregistered.
    static std::shared_ptr<StatsFile> loadFile(const std::string& fileName);

    void buildFromText(std::string_view text);

    // Rows from the last one of the text to the first.
    const Entries& iterator() const { return m_entries; }

    // First row, in iteration order, whose named column holds the value.
    std::shared_ptr<StatsFileEntry> getEntry(std::string_view column, std::string_view value) const;
    std::shared_ptr<StatsFileEntry> getEntry(std::string_view column, const char* value) const {
        return getEntry(column, std::string_view(value));
    }
    std::shared_ptr<StatsFileEntry> getEntry(std::string_view column, int value) const;

    std::string m_filename;
    bool m_loaded = false;
    std::shared_ptr<StatsFileEntry::FieldDescs> m_fieldDescs;
    Entries m_entries;

private:
    void readDeclaration(std::string_view line);
    void readRow(std::string_view line);
    template <class T>
    std::shared_ptr<StatsFileEntry> findEntry(std::string_view column, const T& value) const;
};

} // namespace data
