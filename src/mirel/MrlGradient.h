#pragma once

#include "mirel/GraphicCache.h"
#include "mirel/MrlSprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mirel {

// Of the cache's bitmap type, so it can be filed directly.
using MrlGradientBMPData = GraphicCacheBMPData;

// Small gradient pictures made at run time, each into a new transparent
// bitmap. Colours are 0xRRGGBB from the ramp's start to its end; ratios
// (0..255, one per colour) default to an even spread; alphas (0..1) missing
// at the end count as 1. Rotation is in radians: 0 runs left to right, pi/2
// top to bottom. Callers file each picture in the cache once.
class MrlGradient {
public:
    // corner: width and height of the corner ellipses; 0 or below is sharp.
    static std::shared_ptr<MrlGradientBMPData>
    RectData(int width, int height, const std::vector<uint32_t>& colours, const std::vector<int>& ratios = {},
             const std::vector<double>& alphas = {}, double rotation = 0, double corner = 0);
    static MrlSpritePtr Rect(int width, int height, const std::vector<uint32_t>& colours,
                             const std::vector<int>& ratios = {}, const std::vector<double>& alphas = {},
                             double rotation = 0, double corner = 0);
    // A square of side 2 x radius cut to a whole number, the first colour at
    // the centre and the last at the box's edge.
    static std::shared_ptr<MrlGradientBMPData> CircleData(double radius, const std::vector<uint32_t>& colours,
                                                          const std::vector<int>& ratios = {},
                                                          const std::vector<double>& alphas = {},
                                                          double rotation = 0);

    // Colour i of n sits at i x (255 / (n - 1)) cut to a whole number; a
    // single colour at 0. Given ratios are kept; missing ones are spread.
    static std::vector<int> completeRatios(size_t count, const std::vector<int>& ratios);
    static std::vector<double> completeAlphas(size_t count, const std::vector<double>& alphas);
};

} // namespace mirel
