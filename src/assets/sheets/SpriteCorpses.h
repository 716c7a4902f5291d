#pragma once

#include "mirel/MrlSpriteSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace dv {

// Corpse pictures; nothing shows them, so the program carries no picture for them.
class SpriteCorpses : public mirel::MrlSpriteSheet {
public:
    // The frame names, row by row, numbered from 0 in this order.
    static const std::vector<std::vector<std::string>>& names();

    // The one sheet for name lookups, made at start-up.
    static std::shared_ptr<SpriteCorpses> instance;

    // The pixels may be left out where only the names are needed.
    explicit SpriteCorpses(platform::BitmapPtr pixels = nullptr);
};

} // namespace dv
