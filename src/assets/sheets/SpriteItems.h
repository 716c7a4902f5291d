#pragma once

#include "mirel/MrlSpriteSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace dv {

// The item sheet, 16 x 16 frames: items, potions and the chest.
class SpriteItems : public mirel::MrlSpriteSheet {
public:
    // The frame names, row by row, numbered from 0 in this order.
    static const std::vector<std::vector<std::string>>& names();
    // The sheet's picture for sprite loading and the bitmap cache.
    static const mirel::MrlImageClass& imageClass();

    // The five potion frame names, in frame order.
    static const std::vector<std::string> potions;

    // The one sheet for name lookups, made at start-up.
    static std::shared_ptr<SpriteItems> instance;

    // The pixels may be left out where only the names are needed.
    explicit SpriteItems(platform::BitmapPtr pixels = nullptr);
};

} // namespace dv
