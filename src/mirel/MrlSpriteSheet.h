#pragma once

#include "mirel/MrlImageClass.h"
#include "mirel/MrlSprite.h"
#include "platform/Display.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace mirel {

// A picture of equal-sized frames with a table from frame name to number.
// Rows of names only group them: numbering runs on across rows.
class MrlSpriteSheet : public platform::BitmapDisplay {
public:
    std::vector<std::vector<std::string>> spriteNames;
    std::unordered_map<std::string, int> spriteIndex;

    MrlSpriteSheet(platform::BitmapPtr pixels, std::vector<std::vector<std::string>> names, int start = 0);

    static std::unordered_map<std::string, int>
    initSpriteIndexes(int start, const std::vector<std::vector<std::string>>& rows);
    // 0 for a name not in the table.
    int getSpriteIndex(const std::string& name) const;
    // A sprite with square frames of size x size picture pixels, scaled.
    static MrlSpritePtr getSprite(const MrlImageClass& sheet, int frame, int size, double scale);
};

} // namespace mirel
