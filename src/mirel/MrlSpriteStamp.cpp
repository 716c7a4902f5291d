/*
 * Draws one sprite's picture into another and makes new pictures from scaled or rotated ones. draw
 * stamps a brush's frame into this sprite's bitmap, by plain copy or through a matrix; bakeCurrent
 * uses it to turn the current scale into real pixels, and scaleFullscreen sets a covering scale
 * and then bakes it. loadRotatedGraphic fills a grid with pre-rotated copies, from which
 * updateRotatedFrame picks the number that fits the angle.
 */
#include "mirel/GraphicCache.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlUtil.h"
#include "platform/Display.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mirel {

void MrlSprite::draw(MrlSprite& brush, int px, int py) {
    if (!_pixels || !brush._framePixels || _destroyed) return;
    const auto& frame = *brush._framePixels;
    // A brush with baked rotation has its angle in the frame already, so a non-zero angle still
    // allows the plain copy. Scale or a blend needs the matrix path.
    if ((brush.angle == 0 || brush._bakedRotation != 0) && brush.scale.x == 1 && brush.scale.y == 1 &&
        brush.blend.empty()) {
        _flashRect2 = frame.rect();
        _pixels->copyPixels(frame, _flashRect2, px, py, true);
        // The rectangle served as the source area for the copy; it goes back to covering this
        // sprite's own bitmap.
        _flashRect2 = _pixels->rect();
    } else {
        _mtx.identity();
        // Scales and rotates around the brush's origin: with origin 8 and px 20, that point lands
        // at 28 whatever the scale or angle.
        _mtx.translate(-brush.origin.x, -brush.origin.y);
        _mtx.scale(brush.scale.x, brush.scale.y);
        if (brush.angle != 0) _mtx.rotate(2 * M_PI * brush.angle / 360.0);
        _mtx.translate(px + brush.origin.x, py + brush.origin.y);
        // The platform draws in the normal mode only, whatever `blend` names.
        _pixels->draw(frame, _mtx, nullptr, nullptr, brush.antialiasing);
    }
    calcFrame();
}

void MrlSprite::bakeCurrent() {
    if (!_pixels || _destroyed) return;
    const platform::Quality previous = platform::renderQuality();
    platform::setRenderQuality(platform::Quality::HIGH);
    const int W = _pixels->width(), H = _pixels->height();
    MrlSprite scratch;
    scratch.setPixels(platform::Bitmap::create(static_cast<int>(std::ceil(scale.x * W)),
                                               static_cast<int>(std::ceil(scale.y * H)), true, 0));
    // Puts the scaled picture's corner at the new bitmap's corner.
    scratch.draw(*this, static_cast<int>(std::floor(-width * 0.5 * (1 - scale.x))),
                 static_cast<int>(std::floor(-height * 0.5 * (1 - scale.y))));
    setPixels(scratch.getPixels());
    // Keeps the centre in place: with W 100, scale 2 and x 10, x becomes -40 and the 200 pixel
    // picture is still centred at 60. Needs the old scale, so it comes before the reset to 1.
    x += W * 0.5 * (1 - scale.x);
    y += H * 0.5 * (1 - scale.y);
    scale = MrlPoint(1, 1);
    setAlpha(1);
    platform::setRenderQuality(previous);
}

void MrlSprite::scaleFullscreen(double factor) {
    auto stage = MrlGraphics::getStage();
    if (!stage) throw std::runtime_error("scaleFullscreen: no stage");
    // An empty picture has no scale that covers anything.
    if (!(width > 0 && height > 0)) return;
    const double sw = stage->stageWidth(), sh = stage->stageHeight();
    // The larger ratio covers the stage both ways: factor 1, stage 800 x 600 and picture 400 x 400
    // give 2 and 1.5, so f is 2.
    const double f = std::max(factor * sw / width, factor * sh / height);
    // Centres the unscaled picture and leaves the rest to bakeCurrent, which keeps the centre: for
    // that picture x is 200 here and 0 after baking.
    x = 0.5 * (sw - width);
    y = 0.5 * (sh - height);
    scale = MrlPoint(f, f);
    bakeCurrent();
}

MrlSprite& MrlSprite::loadRotatedGraphic(const MrlImageClass& image, int rotations, int frame, bool smoothing,
                                         bool autoBuffer) {
    if (rotations < 1) throw std::invalid_argument("loadRotatedGraphic: rotations must be at least 1");
    // A nearly square grid with room for every rotation: 10 rotations give 3 rows and 4 columns.
    // The two spare cells repeat 0 and 36 degrees and are not picked by updateRotatedFrame.
    const int rows = static_cast<int>(std::floor(std::sqrt(static_cast<double>(rotations))));
    const int columns = MrlUtil::ceil(static_cast<double>(rotations) / rows);
    platform::BitmapPtr brush = GraphicCache::addBitmap(image);
    if (frame >= 0) {
        const int side = brush->height(), imageW = brush->width();
        int left = frame * side, top = 0;
        // Frames run on over the rows of the picture: with side 16 and width 64, frame 5 starts at
        // left 80, which becomes top 16, left 16.
        if (imageW > 0 && left >= imageW) {
            top = (left / imageW) * side;
            left %= imageW;
        }
        auto square = platform::Bitmap::create(side, side, true, 0);
        square->copyPixels(*brush, {left, top, side, side}, 0, 0);
        brush = square;
    }
    int cell = std::max(brush->width(), brush->height());
    // A square's diagonal is about 1.42 times its side, so half as much again keeps rotated
    // corners inside the cell: side 20 gives cell 30 for a diagonal of 28.3.
    if (autoBuffer) cell = static_cast<int>(std::floor(cell * 1.5));
    width = cell * columns;
    height = cell * rows;

    const DvGraphicKey key = DvGraphicKey::FromClass(image.name, frame, width, height);
    // Asked before createBitmap gets the same key. On a hit the rotations count as drawn and the
    // loop below is skipped.
    const bool held = GraphicCache::checkBitmapCache(key);
    _pixels = GraphicCache::createBitmap(static_cast<int>(std::floor(width)),
                                         static_cast<int>(std::floor(height)), 0, true, &key);
    frameWidth = static_cast<int>(width = _pixels->width());
    frameHeight = static_cast<int>(height = _pixels->height());
    _bakedRotation = 360.0 / rotations;

    if (!held) {
        const double bx = std::floor(brush->width() / 2.0), by = std::floor(brush->height() / 2.0);
        const double half = std::floor(cell / 2.0);
        double a = 0;
        platform::Matrix m;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                m.identity();
                m.translate(-bx, -by);
                m.rotate(a * M_PI / 180.0);
                m.translate(cell * column + half, half + cell * row);
                _pixels->draw(*brush, m, nullptr, nullptr, smoothing);
                a += _bakedRotation;
            }
        }
    }
    // Until here the sizes were those of the whole grid; from now on they are those of one cell.
    frameWidth = frameHeight = cell;
    width = height = cell;
    resetHelpers();
    return *this;
}

void MrlSprite::updateRotatedFrame() {
    // Zero means that no rotations were baked. An infinite or NaN angle has no valid conversion to
    // int.
    if (_bakedRotation <= 0 || !std::isfinite(angle)) return;
    // fmod keeps the sign of the angle.
    int d = static_cast<int>(std::floor(std::fmod(angle, 360.0)));
    // Brings d into 0 to 359: with 16 rotations, a step of 22.5, angle -30 becomes 330 and picks
    // number 14.
    if (d < 0) d += 360;
    const int number = static_cast<int>(std::floor(d / _bakedRotation));
    if (number == _caf) return;
    _caf = number;
    calcFrame();
}

} // namespace mirel
