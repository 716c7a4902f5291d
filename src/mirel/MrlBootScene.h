#pragma once

#include "mirel/MrlGroup.h"
#include "mirel/MrlImageClass.h"
#include "mirel/MrlState.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mirel {

// A first screen for the engine alone (its benchmarks and tests): a group of
// sprites cut from a sheet drawn in code and loaded through the bitmap cache.
class MrlBootScene : public MrlState {
public:
    static constexpr int FRAME_SIZE = 16;
    static constexpr int SHEET_COLUMNS = 4;
    static constexpr int SHEET_ROWS = 2;
    static constexpr double ZOOM = 2;
    static constexpr uint32_t BACKGROUND = 0xFF000000;
    // Where the group stands; its members are placed relative to it.
    static constexpr double GROUP_X = 0;
    static constexpr double GROUP_Y = 8;

    struct Placement {
        double x, y;
        int frame;
        int facing;
        int zIndex;
    };

    // The sheet's pixel (u, v) of frame n, 0xAARRGGBB; every pixel is either
    // opaque or fully transparent.
    static uint32_t sheetPixel(int frame, int u, int v);
    static platform::BitmapPtr makeSheet();
    static const MrlImageClass& sheetClass();
    static const std::vector<Placement>& layout();

    void create() override;
    void render() override;
    int framesDrawn() const { return _frames; }
    const MrlGroupPtr& group() const { return _group; }

private:
    MrlGroupPtr _group;
    int _frames = 0;
};

} // namespace mirel
