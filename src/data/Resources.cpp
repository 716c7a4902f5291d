#include "data/Resources.h"

namespace data {

std::map<std::string, std::shared_ptr<StatsFile>, std::less<>> Resources::statsFiles;
Resources::TileList Resources::walkableTiles;
Resources::TileList Resources::seeThroughTiles;
Resources::TileList Resources::walkableAndSeeThroughTiles;
Resources::TileList Resources::solidAndBlockingTiles;
Resources::TileList Resources::doors;
Resources::TileList Resources::stairsDown;

std::shared_ptr<StatsFile> Resources::getStatsFile(std::string_view name) {
    auto it = statsFiles.find(name);
    return it == statsFiles.end() ? nullptr : it->second;
}

std::string Resources::getString(std::string_view key, bool fromDescriptions) {
    std::shared_ptr<StatsFile> table = getStatsFile(fromDescriptions ? "descriptions.txt" : "strings.txt");
    if (!table) return "???";
    std::shared_ptr<StatsFileEntry> row = table->getEntry("ID", "MOBILE_" + std::string(key));
    if (!row) row = table->getEntry("ID", key);
    if (!row) return "???";

    std::string text = row->getField("Data").asString();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both characters of the pair are consumed, so a, backslash, n, b comes out as three
        // characters. A backslash before another character, or at the very end, is copied
        // unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void Resources::reset() {
    statsFiles.clear();
    // Back to absent, which is not the same as an empty list.
    walkableTiles.reset();
    seeThroughTiles.reset();
    walkableAndSeeThroughTiles.reset();
    solidAndBlockingTiles.reset();
    doors.reset();
    stairsDown.reset();
}

} // namespace data
