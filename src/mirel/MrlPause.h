#pragma once

#include "mirel/MrlGroup.h"
#include "mirel/MrlImageClass.h"

namespace mirel {

// The engine pause's overlay: an 80 x 92 box in the middle of the screen,
// fixed to it, with the pause title and the hot-key legend.
class MrlPause : public MrlGroup {
public:
    static constexpr int WIDTH = 80;
    static constexpr int HEIGHT = 92;

    // Key pictures for the legend; no pause group of the game shows them.
    const MrlImageClass* ImgKey0 = nullptr;
    const MrlImageClass* ImgKeyMinus = nullptr;
    const MrlImageClass* ImgKeyP = nullptr;
    const MrlImageClass* ImgKeyPlus = nullptr;

    MrlPause();
};

} // namespace mirel
