#pragma once

#include "mirel/MrlSpriteSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace dv {

// Scratch effects; nothing shows them, so the program carries no picture for them.
class SpriteEffects : public mirel::MrlSpriteSheet {
public:
    // The frame names, row by row, numbered from 0 in this order.
    static const std::vector<std::vector<std::string>>& names();

    // The one sheet for name lookups, made at start-up.
    static std::shared_ptr<SpriteEffects> instance;

    // The pixels may be left out where only the names are needed.
    explicit SpriteEffects(platform::BitmapPtr pixels = nullptr);
};

} // namespace dv
