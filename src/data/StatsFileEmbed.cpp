/*
 * Feeds each built-in table, its bytes first turned to text, to the table parser under its own
 * name.
 */
#include "data/StatsFileEmbed.h"

#include "data/StatsFile.h"
#include "embedded/embedded_tables.h"
#include "platform/EmbeddedText.h"

#include <string>

namespace data {

void StatsFileEmbed::loadEmbeddedFiles() {
    for (const auto& table : embedded_tables)
        StatsFile::loadFromString(std::string(table.name), platform::embeddedText(table.bytes));
}

} // namespace data
