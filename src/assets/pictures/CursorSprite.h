#pragma once

#include "mirel/MrlSprite.h"

#include <string>

namespace dv {

// The pointer sprite that every screen shares: one 32 x 32 frame of the
// cursor sheet, chosen by name. It outlives every screen that holds it, so
// destroying it does nothing.
class CursorSprite : public mirel::MrlSprite {
public:
    explicit CursorSprite(const std::string& frame = "diagonal", double px = 0, double py = 0);
    void destroy() override {}
};

} // namespace dv
