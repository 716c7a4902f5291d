#include "data/StatsFileEmbed.h"

#include "data/StatsFile.h"
#include "platform/EmbeddedText.h"

#include <span>

namespace data {

extern const std::span<const unsigned char> classesTable;
extern const std::span<const unsigned char> classStatsTable;
extern const std::span<const unsigned char> descriptionsTable;
extern const std::span<const unsigned char> itemsTable;
extern const std::span<const unsigned char> mobsTable;
extern const std::span<const unsigned char> potionsTable;
extern const std::span<const unsigned char> spellDamageTable;
extern const std::span<const unsigned char> spellsTable;
extern const std::span<const unsigned char> stringsTable;

void StatsFileEmbed::loadEmbeddedFiles() {
    StatsFile::loadFromString("classes.txt", platform::embeddedText(classesTable));
    StatsFile::loadFromString("classStats.txt", platform::embeddedText(classStatsTable));
    StatsFile::loadFromString("descriptions.txt", platform::embeddedText(descriptionsTable));
    StatsFile::loadFromString("items.txt", platform::embeddedText(itemsTable));
    StatsFile::loadFromString("mobs.txt", platform::embeddedText(mobsTable));
    StatsFile::loadFromString("potions.txt", platform::embeddedText(potionsTable));
    StatsFile::loadFromString("spellDamage.txt", platform::embeddedText(spellDamageTable));
    StatsFile::loadFromString("spells.txt", platform::embeddedText(spellsTable));
    StatsFile::loadFromString("strings.txt", platform::embeddedText(stringsTable));
}

} // namespace data
