#pragma once

#include "mirel/MrlSpriteSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace dv {

// The spell sheet, 16 x 16 frames.
class SpriteSpells : public mirel::MrlSpriteSheet {
public:
    // The frame names, row by row, numbered from 0 in this order.
    static const std::vector<std::vector<std::string>>& names();
    // The sheet's picture for sprite loading and the bitmap cache.
    static const mirel::MrlImageClass& imageClass();

    // The one sheet for name lookups, made at start-up.
    static std::shared_ptr<SpriteSpells> instance;

    // The pixels may be left out where only the names are needed.
    explicit SpriteSpells(platform::BitmapPtr pixels = nullptr);
};

} // namespace dv
