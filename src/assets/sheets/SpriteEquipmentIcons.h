#pragma once

#include "mirel/MrlSpriteSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace dv {

// Empty-cell pictures of the clothing cells and the trash cell, 16 x 16 frames drawn at scale 2.
class SpriteEquipmentIcons : public mirel::MrlSpriteSheet {
public:
    // The frame names, row by row, numbered from 0 in this order.
    static const std::vector<std::vector<std::string>>& names();
    // The sheet's picture for sprite loading and the bitmap cache.
    static const mirel::MrlImageClass& imageClass();

    // A new sprite of this sheet with size x size frames drawn at the scale, showing the named frame.
    mirel::MrlSpritePtr getIcon(const std::string& name, int size, double scale) const;

    // The one sheet for name lookups, made at start-up.
    static std::shared_ptr<SpriteEquipmentIcons> instance;

    // The pixels may be left out where only the names are needed.
    explicit SpriteEquipmentIcons(platform::BitmapPtr pixels = nullptr);
};

} // namespace dv
