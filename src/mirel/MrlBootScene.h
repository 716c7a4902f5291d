#pragma once

#include "mirel/MrlGroup.h"
#include "mirel/MrlImageClass.h"
#include "platform/Bitmap.h"
#include "platform/Display.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mirel {

// What the program shows until the title menu exists: a group of sprites
// cut from a sheet drawn in code and loaded through the bitmap cache, drawn
// into the screen bitmap on every frame event of the stage.
class MrlBootScene : public std::enable_shared_from_this<MrlBootScene> {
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

    // Fills the registry, makes the screen bitmap, shows it on the stage and
    // listens to the stage's frame event.
    static std::shared_ptr<MrlBootScene> install(const std::shared_ptr<platform::Stage>& stage);
    ~MrlBootScene();

    void frame();
    int framesDrawn() const { return _frames; }
    const MrlGroupPtr& group() const { return _group; }
    const platform::BitmapPtr& screen() const { return _screen; }

private:
    MrlGroupPtr _group;
    platform::BitmapPtr _screen;
    std::weak_ptr<platform::Stage> _stage;
    platform::ListenerId _frameListener = 0;
    int64_t _lastClock = 0;
    int _frames = 0;
};

} // namespace mirel
