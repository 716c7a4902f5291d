#pragma once

#include "data/Resources.h"
#include "data/StatsFile.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace dv {

// The loaded table of that name; a table missing at this point is a fault
// of the start-up.
inline std::shared_ptr<data::StatsFile> requireTable(const char* name) {
    auto file = data::Resources::getStatsFile(name);
    if (!file) throw std::runtime_error(std::string("The table ") + name + " is not loaded.");
    return file;
}

// Of the rows whose "ID" is the id, the one with the greatest "Level" not
// above the level; null when there is none.
inline std::shared_ptr<data::StatsFileEntry> rowUpToLevel(const char* table, const std::string& id,
                                                          int level) {
    std::shared_ptr<data::StatsFileEntry> best;
    for (const auto& row : requireTable(table)->iterator()) {
        if (row->getField("ID") != id) continue;
        const int rowLevel = row->getField("Level").asInt();
        if (rowLevel <= level && (!best || rowLevel > best->getField("Level").asInt())) best = row;
    }
    return best;
}

} // namespace dv
