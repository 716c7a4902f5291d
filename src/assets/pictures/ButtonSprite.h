#pragma once

#include "mirel/MrlSprite.h"

namespace dv {

// A button face, 64 x 64. Each instance loads a bitmap of its own, so icons stamped into one face
// show on no other.
class ButtonSprite : public mirel::MrlSprite {
public:
    explicit ButtonSprite(double px = 0, double py = 0);
};

} // namespace dv
