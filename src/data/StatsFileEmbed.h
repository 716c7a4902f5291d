#pragma once

namespace data {

// The nine tables built into the program.
class StatsFileEmbed {
public:
    // Builds and registers every built-in table, once, at start-up, before
    // any table is read.
    static void loadEmbeddedFiles();
};

} // namespace data
