#pragma once

#include "mirel/MrlImageClass.h"
#include "mirel/MrlSpriteSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace dv {

// The decoration sheet, 21 cells of 16 x 16 per row, numbered from 0: row 1
// the wall decorations and five blanks, row 2 the floor decorations and the
// carpets. The tile map draws decoration n from column n mod 21, row n div 21.
class SpriteDecorations : public mirel::MrlSpriteSheet {
public:
    static const std::vector<std::string> wall;
    static const std::vector<std::string> floor;
    static const std::vector<std::string> carpet;

    static const std::vector<std::vector<std::string>>& names();
    static const mirel::MrlImageClass& imageClass();

    // The one sheet for name lookups, made at start-up.
    static std::shared_ptr<SpriteDecorations> instance;

    // The pixels may be left out where only the names are needed.
    explicit SpriteDecorations(platform::BitmapPtr pixels = nullptr);
};

} // namespace dv
