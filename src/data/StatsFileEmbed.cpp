#include "data/StatsFileEmbed.h"

#include "data/StatsFile.h"

#include <span>
#include <string_view>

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

namespace {

std::string_view asText(std::span<const unsigned char> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

void StatsFileEmbed::loadEmbeddedFiles() {
    StatsFile::loadFromString("classes.txt", asText(classesTable));
    StatsFile::loadFromString("classStats.txt", asText(classStatsTable));
    StatsFile::loadFromString("descriptions.txt", asText(descriptionsTable));
    StatsFile::loadFromString("items.txt", asText(itemsTable));
    StatsFile::loadFromString("mobs.txt", asText(mobsTable));
    StatsFile::loadFromString("potions.txt", asText(potionsTable));
    StatsFile::loadFromString("spellDamage.txt", asText(spellDamageTable));
    StatsFile::loadFromString("spells.txt", asText(spellsTable));
    StatsFile::loadFromString("strings.txt", asText(stringsTable));
}

} // namespace data
