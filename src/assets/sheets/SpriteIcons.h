#pragma once

#include "mirel/MrlSpriteSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace dv {

// Icons of the HUD's buttons, 32 x 32 frames, taken by number (0 inventory, 1 map).
class SpriteIcons : public mirel::MrlSpriteSheet {
public:
    // The frame names, row by row, numbered from 0 in this order.
    static const std::vector<std::vector<std::string>>& names();
    // The sheet's picture for sprite loading and the bitmap cache.
    static const mirel::MrlImageClass& imageClass();

    // The one sheet for name lookups, made at start-up.
    static std::shared_ptr<SpriteIcons> instance;

    // The pixels may be left out where only the names are needed.
    explicit SpriteIcons(platform::BitmapPtr pixels = nullptr);
};

} // namespace dv
