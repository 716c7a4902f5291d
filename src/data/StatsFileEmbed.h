#pragma once

namespace data {

// The tables built into the program (assets/tables), under their file names.
class StatsFileEmbed {
public:
    // Builds and registers every built-in table, once, at start-up, before
    // any table is read.
    static void loadEmbeddedFiles();
};

} // namespace data
