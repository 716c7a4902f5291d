/*
 * Numbers a sheet's frame names once at construction, answers lookups from that table, and builds
 * single sprites from an image class without using the table.
 */
#include "mirel/MrlSpriteSheet.h"

namespace mirel {

// spriteIndex reads the member spriteNames, as names has been moved from, so spriteNames must stay
// declared first.
MrlSpriteSheet::MrlSpriteSheet(platform::BitmapPtr pixels, std::vector<std::vector<std::string>> names,
                               int start)
    : platform::BitmapDisplay(std::move(pixels)), spriteNames(std::move(names)),
      spriteIndex(initSpriteIndexes(start, spriteNames)) {}

// With start 5, {{a, b}, {c}} gives a 5, b 6, c 7. A repeated name keeps its last number, but each
// occurrence uses one up.
std::unordered_map<std::string, int>
MrlSpriteSheet::initSpriteIndexes(int start, const std::vector<std::vector<std::string>>& rows) {
    std::unordered_map<std::string, int> index;
    int counter = start;
    for (const auto& row : rows)
        for (const auto& name : row)
            index[name] = counter++;
    return index;
}

int MrlSpriteSheet::getSpriteIndex(const std::string& name) const {
    auto it = spriteIndex.find(name);
    return it == spriteIndex.end() ? 0 : it->second;
}

MrlSpritePtr MrlSpriteSheet::getSprite(const MrlImageClass& sheet, int frame, int size, double scale) {
    auto sprite = std::make_shared<MrlSprite>(0, 0);
    sprite->loadGraphic(sheet, true, false, size, size, false, scale, scale);
    sprite->setFrame(frame);
    return sprite;
}

} // namespace mirel
