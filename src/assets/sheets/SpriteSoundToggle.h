#pragma once

#include "mirel/MrlSpriteSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace dv {

// The title menu's music and sound switches, 48 x 48 frames: frame 1 (named "off") is shown while a
// switch is on, frame 0 (named "on") while it is off.
class SpriteSoundToggle : public mirel::MrlSpriteSheet {
public:
    // The frame names, row by row, numbered from 0 in this order.
    static const std::vector<std::vector<std::string>>& names();
    // The sheet's picture for sprite loading and the bitmap cache.
    static const mirel::MrlImageClass& imageClass();

    // The one sheet for name lookups, made at start-up.
    static std::shared_ptr<SpriteSoundToggle> instance;

    // The pixels may be left out where only the names are needed.
    explicit SpriteSoundToggle(platform::BitmapPtr pixels = nullptr);
};

} // namespace dv
