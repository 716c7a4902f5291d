#pragma once

namespace platform {

// Per-channel multiply then add, on un-premultiplied 0..255 channels. Results
// are truncated toward zero and clamped to 0..255.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // Applies to one un-premultiplied 0xAARRGGBB colour.
    unsigned apply(unsigned argb) const;
};

} // namespace platform
