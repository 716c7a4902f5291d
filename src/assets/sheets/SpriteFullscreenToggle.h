#pragma once

#include "mirel/MrlSpriteSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace dv {

// A full-screen switch; nothing shows it, so the program carries no picture for it.
class SpriteFullscreenToggle : public mirel::MrlSpriteSheet {
public:
    // The frame names, row by row, numbered from 0 in this order.
    static const std::vector<std::vector<std::string>>& names();

    // The one sheet for name lookups, made at start-up.
    static std::shared_ptr<SpriteFullscreenToggle> instance;

    // The pixels may be left out where only the names are needed.
    explicit SpriteFullscreenToggle(platform::BitmapPtr pixels = nullptr);
};

} // namespace dv
