#pragma once

#include "mirel/MrlSpriteSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace dv {

// Class portraits of the HUD's main button, 64 x 64 frames; frame numbers match the class table's Portrait
// column.
class SpritePortrait : public mirel::MrlSpriteSheet {
public:
    // The frame names, row by row, numbered from 0 in this order.
    static const std::vector<std::vector<std::string>>& names();
    // The sheet's picture for sprite loading and the bitmap cache.
    static const mirel::MrlImageClass& imageClass();

    // A new sprite of this sheet with size x size frames drawn at the scale, showing the named frame.
    mirel::MrlSpritePtr getIcon(const std::string& name, int size, double scale) const;

    // The one sheet for name lookups, made at start-up.
    static std::shared_ptr<SpritePortrait> instance;

    // The pixels may be left out where only the names are needed.
    explicit SpritePortrait(platform::BitmapPtr pixels = nullptr);
};

} // namespace dv
