#pragma once

#include "mirel/MrlSpriteSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace dv {

// The vertical belts, 71 x 320 frames: 0 metal (behind the spell belt), 1 metal and leather (the left belt).
class MobileUiBeltVertical : public mirel::MrlSpriteSheet {
public:
    // The frame names, row by row, numbered from 0 in this order.
    static const std::vector<std::vector<std::string>>& names();
    // The sheet's picture for sprite loading and the bitmap cache.
    static const mirel::MrlImageClass& imageClass();

    // The one sheet for name lookups, made at start-up.
    static std::shared_ptr<MobileUiBeltVertical> instance;

    // The pixels may be left out where only the names are needed.
    explicit MobileUiBeltVertical(platform::BitmapPtr pixels = nullptr);
};

} // namespace dv
