/*
 * Paints linear and radial gradients into bitmaps made for each call. Both pictures take the same
 * path: the ratio and alpha lists are brought to the length of the colour list, merged into stops,
 * given a box as large as the picture that carries the rotation, and drawn as one filled shape.
 * Nothing is kept between calls.
 */
#include "mirel/MrlGradient.h"

#include "platform/Gradient.h"
#include "platform/Shape.h"

#include <algorithm>

namespace mirel {

namespace {

platform::Gradient ramp(platform::Gradient::Type type, const std::vector<uint32_t>& colours,
                        const std::vector<int>& ratios, const std::vector<double>& alphas) {
    platform::Gradient g;
    g.type = type;
    auto r = MrlGradient::completeRatios(colours.size(), ratios);
    auto a = MrlGradient::completeAlphas(colours.size(), alphas);
    // Both completed lists are as long as the colours, so r[i] and a[i] need no check. The mask
    // drops a top byte (0xFF336699 gives 0x336699), leaving opacity to the alphas alone; a ratio
    // of 300 is held at 255.
    for (size_t i = 0; i < colours.size(); ++i)
        g.stops.push_back({colours[i] & 0xFFFFFF, a[i], std::clamp(r[i], 0, 255)});
    return g;
}

} // namespace

std::vector<int> MrlGradient::completeRatios(size_t count, const std::vector<int>& ratios) {
    std::vector<int> out(ratios.begin(), ratios.begin() + static_cast<long>(std::min(count, ratios.size())));
    // One colour would divide by zero: it sits at the start.
    const double step = count > 1 ? 255.0 / static_cast<double>(count - 1) : 0;
    // Filling goes by the colour's index, not from the last given ratio: three colours with the
    // single ratio 10 give 10, 127, 255.
    for (size_t i = out.size(); i < count; ++i)
        out.push_back(static_cast<int>(static_cast<double>(i) * step));
    return out;
}

std::vector<double> MrlGradient::completeAlphas(size_t count, const std::vector<double>& alphas) {
    std::vector<double> out(alphas.begin(),
                            alphas.begin() + static_cast<long>(std::min(count, alphas.size())));
    // Opaque is filled in at the end only: 0.5 for three colours gives 0.5, 1, 1.
    out.resize(count, 1.0);
    return out;
}

std::shared_ptr<MrlGradientBMPData> MrlGradient::RectData(int width, int height,
                                                          const std::vector<uint32_t>& colours,
                                                          const std::vector<int>& ratios,
                                                          const std::vector<double>& alphas, double rotation,
                                                          double corner) {
    auto bmp = platform::Bitmap::create(width, height, true, 0);
    // Without colours the caller still gets a bitmap of the size asked for, fully transparent,
    // never null.
    if (colours.empty()) return bmp;
    auto g = ramp(platform::Gradient::Type::LINEAR, colours, ratios, alphas);
    g.box = platform::Gradient::makeBox(width, height, rotation);
    platform::Shape s;
    s.beginGradientFill(g);
    if (corner > 0)
        s.drawRoundRect(0, 0, width, height, corner, corner);
    else
        s.drawRect(0, 0, width, height);
    s.draw(*bmp);
    return bmp;
}

MrlSpritePtr MrlGradient::Rect(int width, int height, const std::vector<uint32_t>& colours,
                               const std::vector<int>& ratios, const std::vector<double>& alphas,
                               double rotation, double corner) {
    auto sprite = std::make_shared<MrlSprite>();
    sprite->setPixels(RectData(width, height, colours, ratios, alphas, rotation, corner));
    return sprite;
}

std::shared_ptr<MrlGradientBMPData>
MrlGradient::CircleData(double radius, const std::vector<uint32_t>& colours, const std::vector<int>& ratios,
                        const std::vector<double>& alphas, double rotation) {
    // A radius of 7.8 gives a side of 15; one below 0.5 gives 0, and nothing is drawn.
    const int side = static_cast<int>(2 * radius);
    auto bmp = platform::Bitmap::create(side, side, true, 0);
    if (colours.empty() || side <= 0) return bmp;
    auto g = ramp(platform::Gradient::Type::RADIAL, colours, ratios, alphas);
    g.box = platform::Gradient::makeBox(side, side, rotation);
    platform::Shape s;
    s.beginGradientFill(g);
    s.drawCircle(side / 2.0, side / 2.0, radius);
    s.draw(*bmp);
    return bmp;
}

} // namespace mirel
