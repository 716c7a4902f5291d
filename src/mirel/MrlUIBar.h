#pragma once

#include "mirel/MrlDialog.h"
#include "mirel/MrlSprite.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <memory>

namespace mirel {

// The off-screen bitmap of a bar's rounded pictures.
using MrlUIBarBMPData = platform::Bitmap;

// A horizontal gauge: a frame, a dark interior one pixel inside it and a
// bar filling the interior from the left. The bar's picture is one pixel
// wide; its horizontal scale is the fill length in pixels.
class MrlUIBar : public MrlDialog {
public:
    MrlSpritePtr frame;
    MrlSpritePtr interior;
    MrlSpritePtr bar;
    bool tweenEnabled = true;
    // Seconds of a fill tween.
    double tweenSpeed = 0.4;

    explicit MrlUIBar(double x = 0, double y = 0, double width = 0, double height = 0);
    ~MrlUIBar() override;

    // The fraction of the interior to fill, clamped to 0..1 of it; tweened
    // with cubic ease-out from wherever the bar is.
    virtual void setPercent(double fraction);
    // A duration of 0 or less keeps the present one.
    virtual void setTween(bool enabled = true, double duration = 0);
    // Colours are 0xAARRGGBB without a radius; see createRounded.
    virtual void setFrameColor(uint32_t colour, double cornerRadius = 0);
    virtual void setInteriorColor(uint32_t colour, double cornerRadius = 0);
    // Keeps the fill length and the left edge.
    virtual void setBarColor(uint32_t colour, double cornerRadius = 0);
    // Gives the sprite a picture of the size cut to whole pixels: the colour
    // read as 0xAARRGGBB, or with a radius above 0 its red, green and blue at
    // full opacity inside rounded corners.
    virtual void createRounded(MrlSprite& sprite, double width, double height, uint32_t colour,
                               double cornerRadius = 0);
    virtual void percentChangeTweenCallback(double value);
    void destroy() override;
};

using MrlUIBarPtr = std::shared_ptr<MrlUIBar>;

} // namespace mirel
