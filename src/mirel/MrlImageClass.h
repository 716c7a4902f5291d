#pragma once

#include "platform/Bitmap.h"

#include <functional>
#include <string>

namespace mirel {

// A loadable picture: an embedded image or a sheet. Making an instance
// yields a new bitmap of its pixels each time.
struct MrlImageClass {
    // Full dotted name ("dv.SpriteHeart"); the cache files class pictures under it.
    std::string name;
    std::function<platform::BitmapPtr()> make;

    bool operator==(const MrlImageClass& o) const { return name == o.name; }
};

} // namespace mirel
