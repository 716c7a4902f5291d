/*
 * Cuts one frame out of a source bitmap, mirrors and tints it as needed, and draws the result into
 * the shared buffer. The loads set _pixels and the frame size and let resetHelpers prepare
 * _framePixels. After that, changes of frame, facing, colour or alpha go through calcFrame, which
 * rebuilds _framePixels from _pixels and the frame number _caf, and renderSprite draws from
 * _framePixels. update moves the sprite and steps its animation, so a picture changed there is
 * ready for the next render.
 */
#include "mirel/MrlSprite.h"

#include "mirel/GraphicCache.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlUtil.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace mirel {

MrlSprite::MrlSprite(double px, double py, const MrlImageClass* image, double scaleX, double scaleY)
    : MrlObject(px, py) {
    if (image)
        loadGraphic(*image, false, false, 0, 0, false, scaleX, scaleY);
    else
        createGraphic(8, 8);
}

MrlSprite& MrlSprite::createGraphic(int w, int h, uint32_t colour, bool unique, const DvGraphicKey* key) {
    _bakedRotation = 0;
    _pixels = GraphicCache::createBitmap(w, h, colour, unique, key, key != nullptr);
    width = frameWidth = _pixels->width();
    height = frameHeight = _pixels->height();
    resetHelpers();
    return *this;
}

MrlSprite& MrlSprite::loadGraphic(const MrlImageClass& image, bool animated, bool reverse, int w, int h,
                                  bool unique, double scaleX, double scaleY) {
    _bakedRotation = 0;
    // Sizes are given in unscaled pixels and cut to whole ones: 15 at scale 1.5 becomes 22. A 0
    // stays 0 and is worked out below.
    w = static_cast<int>(w * scaleX);
    h = static_cast<int>(h * scaleY);
    _pixels = GraphicCache::addBitmap(image, reverse, unique, nullptr, scaleX, scaleY);
    _flipped = reverse ? _pixels->width() / 2 : 0;
    // Without a width, an animated image is a strip of square frames: 128 by 32 gives frames of 32
    // by 32.
    if (w == 0) {
        if (animated)
            w = _pixels->height();
        else if (_flipped > 0)
            w = _pixels->width() / 2;
        else
            w = _pixels->width();
    }
    width = frameWidth = w;
    if (h == 0) h = animated ? w : _pixels->height();
    height = frameHeight = h;
    resetHelpers();
    return *this;
}

MrlSprite& MrlSprite::loadCachedGraphic(const DvGraphicKey& key, bool animated) {
    return loadSuppliedGraphic(GraphicCache::getBitmap(key), animated);
}

// The bitmap must not be null, as its size is read at once; setPixels does accept null.
MrlSprite& MrlSprite::loadSuppliedGraphic(const platform::BitmapPtr& bitmap, bool animated) {
    _bakedRotation = 0;
    _pixels = bitmap;
    int w = animated ? _pixels->height() : _pixels->width();
    int h = animated ? w : _pixels->height();
    width = frameWidth = w;
    height = frameHeight = h;
    resetHelpers();
    return *this;
}

platform::BitmapPtr MrlSprite::setPixels(const platform::BitmapPtr& bitmap) {
    _bakedRotation = 0;
    _pixels = bitmap;
    if (_pixels) {
        width = frameWidth = _pixels->width();
        height = frameHeight = _pixels->height();
        resetHelpers();
    }
    return bitmap;
}

// Source and frame buffer become one bitmap, while size, origin and rectangles stay as they were,
// so the caller must supply one that fits them.
void MrlSprite::unsafeBind(const platform::BitmapPtr& bitmap) {
    _pixels = bitmap;
    _framePixels = bitmap;
}

void MrlSprite::lowLevelSetFramePixels(const platform::BitmapPtr& bitmap) {
    _bakedRotation = 0;
    _pixels = bitmap;
    _framePixels = bitmap;
    width = frameWidth = bitmap->width();
    height = frameHeight = bitmap->height();
    _flashRect = {0, 0, frameWidth, frameHeight};
    _flashRect2 = {0, 0, bitmap->width(), bitmap->height()};
    origin = MrlPoint(frameWidth / 2.0, frameHeight / 2.0);
    _caf = 0;
}

void MrlSprite::resetHelpers() {
    _flashRect = {0, 0, frameWidth, frameHeight};
    _flashRect2 = {0, 0, _pixels->width(), _pixels->height()};
    int bw = static_cast<int>(std::floor(width)), bh = static_cast<int>(std::floor(height));
    origin = MrlPoint(frameWidth / 2.0, frameHeight / 2.0);
    if (!_framePixels || _framePixels->width() != width || _framePixels->height() != height) {
        if (bw == frameWidth && bh == frameHeight)
            _framePixels = _pixels->copyRect(_flashRect, 0xFF000000);
        else
            _framePixels = platform::Bitmap::create(bw, bh, true, 0xFF000000);
    }
    _framePixels->copyPixels(*_pixels, _flashRect, 0, 0);
    if (MrlGraphics::getShowBounds()) drawBounds();
    _caf = 0;
}

// Mirrors the buffer about its vertical centre line; exact on premultiplied pixels.
static void mirrorInPlace(platform::Bitmap& b) {
    uint8_t* data = b.data();
    const int w = b.width();
    for (int y = 0; y < b.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * b.stride());
        for (int i = 0, j = w - 1; i < j; ++i, --j)
            std::swap(row[i], row[j]);
    }
    b.markDirty();
}

void MrlSprite::calcFrame() {
    if (!_pixels || !_framePixels || _destroyed) return;
    const int W = _pixels->width();
    // Frames are counted along the rows: in a source 128 wide with 32 by 32 frames, frame 5 starts
    // at 160, which wraps to left 32, top 32. This needs a source width that is a whole multiple
    // of the frame width.
    int p = _caf * frameWidth;
    int left = p, top = 0;
    if (W > 0 && p >= W) {
        top = (p / W) * frameHeight;
        left = p % W;
    }
    _flashRect = {left, top, frameWidth, frameHeight};
    // The shared mirrored copy fits when the frame lies wholly inside the source and fills the
    // buffer exactly; otherwise the frame is mirrored in this sprite's own buffer.
    const bool whole = _flashRect.intersect(_pixels->rect()) == _flashRect &&
                       _framePixels->rect() == platform::IntRect{0, 0, frameWidth, frameHeight};
    if (_facing == LEFT && whole) {
        // Every sprite facing left on this frame shares one mirrored copy.
        static const char mirroredFrame = 0;
        auto mirrored =
            _pixels->derive({&mirroredFrame, _flashRect}, [r = _flashRect](const platform::Bitmap& src) {
                auto b = src.copyRect(r);
                mirrorInPlace(*b);
                return b;
            });
        _framePixels->copyPixels(*mirrored, mirrored->rect(), 0, 0);
    } else {
        _framePixels->copyPixels(*_pixels, _flashRect, 0, 0);
        if (_facing == LEFT) mirrorInPlace(*_framePixels);
    }
    // From here on the rectangle describes the frame buffer; renderSprite uses it as the area to
    // copy.
    _flashRect = {0, 0, frameWidth, frameHeight};
    // Where source and buffer are separate bitmaps, the tint goes onto a fresh copy, so repeated
    // calls do not tint twice.
    if (_ct) _framePixels->colorTransform(_flashRect, *_ct);
    if (MrlGraphics::getShowBounds()) drawBounds();
    if (_callback && _curAnim) {
        // Through copies: the callback may destroy the sprite, which lets go
        // of both.
        const auto callback = _callback;
        const auto anim = _curAnim;
        callback(anim->name, _curFrame, _caf);
    }
}

int MrlSprite::setFrame(int frame) {
    // Without this the animation would replace the frame at its next step. It also keeps calcFrame
    // from running the callback.
    _curAnim.reset();
    _caf = frame;
    calcFrame();
    return frame;
}

void MrlSprite::randomFrame() {
    _curAnim.reset();
    // Picks from the first row: 128 over 32 gives 4 frames, and a random value of 0.6 gives
    // floor(2.4), frame 2.
    _caf = static_cast<int>(
        std::floor(MrlUtil::random() * (_pixels->width() / static_cast<double>(frameWidth))));
    calcFrame();
}

int MrlSprite::setFacing(int facing) {
    bool changed = facing != _facing;
    _facing = facing;
    if (changed) calcFrame();
    return facing;
}

void MrlSprite::addAnimation(const std::string& name, std::vector<int> frames, double frameRate,
                             bool looped) {
    _animations.push_back(std::make_shared<MrlAnim>(name, std::move(frames), frameRate, looped));
}

void MrlSprite::play(const std::string& name, bool force) {
    // The same name does not restart a finished one-shot either; that takes force.
    if (!force && _curAnim && _curAnim->name == name) return;
    _curFrame = 0;
    _caf = 0;
    _frameTimer = 0;
    for (const auto& anim : _animations) {
        if (anim->name != name) continue;
        _curAnim = anim;
        finished = anim->delay <= 0;
        if (!anim->frames.empty()) _caf = anim->frames[0];
        calcFrame();
        return;
    }
}

uint32_t MrlSprite::setColor(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    if (rgb == _color) return rgb;
    _color = rgb;
    _ct = MrlUtil::tintTransform(_color, _alpha);
    calcFrame();
    return rgb;
}

double MrlSprite::setAlpha(double a) {
    if (a > 1) a = 1;
    if (a < 0) a = 0;
    if (a == _alpha) return a;
    _alpha = a;
    _ct = MrlUtil::tintTransform(_color, _alpha);
    calcFrame();
    return a;
}

void MrlSprite::fill(uint32_t argb) {
    if (!_pixels) return;
    _pixels->fill(argb);
    if (_pixels != _framePixels) calcFrame();
}

void MrlSprite::update() {
    updateMotion();
    updateAnimation();
    if (mountObject) {
        x = mountObject->x + mountOffsetX;
        y = mountObject->y + mountOffsetY;
    }
    updateDrag();
    MrlObject::update();
}

void MrlSprite::updateAnimation() {
    const double e = MrlGraphics::elapsed;
    if (alphaVelocity != 0) {
        double a = _alpha + alphaVelocity * e;
        if (a < 0 && alphaVelocity < 0) {
            alphaVelocity = 0;
            a = 0;
        } else if (a > 1 && alphaVelocity > 0) {
            alphaVelocity = 0;
            a = 1;
        }
        setAlpha(a);
    }
    auto stepScale = [e](double& s, double& v) {
        if (v == 0) return;
        s += v * e;
        if (s < 0) {
            s = 0;
            if (v < 0) v = 0;
        }
    };
    stepScale(scale.x, scaleVelocity.x);
    stepScale(scale.y, scaleVelocity.y);
    // Pre-rotated sprites take their frame from the angle instead.
    if (_bakedRotation != 0) {
        updateRotatedFrame();
        return;
    }
    // An animation without frames has nothing to step through.
    if (_curAnim && !_curAnim->frames.empty() && _curAnim->delay > 0 && (_curAnim->looped || !finished)) {
        _frameTimer += e;
        // At most one frame is stepped per update. With delay 0.1 and 0.25 s elapsed, 0.15 stays
        // on the timer and the next update steps again.
        if (_frameTimer > _curAnim->delay) {
            _frameTimer -= _curAnim->delay;
            if (_curFrame == static_cast<int>(_curAnim->frames.size()) - 1) {
                if (_curAnim->looped) _curFrame = 0;
                // Also set at the end of a loop's first pass, while the loop goes on.
                finished = true;
            } else {
                ++_curFrame;
            }
            _caf = _curAnim->frames[static_cast<size_t>(_curFrame)];
            // This comes last because the callback run by it may destroy the sprite and release
            // the animation.
            calcFrame();
        }
    }
}

void MrlSprite::renderSprite() {
    // The bounds are drawn into the frame buffer itself, so a change of their display needs a
    // rebuilt frame.
    if (MrlObject::_refreshBounds) calcFrame();
    if (_alpha <= 0 || scale.x <= 0 || scale.y <= 0) return;
    auto& target = MrlGraphics::buffer;
    if (!target || !_framePixels || _destroyed) return;
    getScreenXY(_point);
    // The quick copy needs no matrix: a pre-rotated frame already shows its angle. Positions are
    // cut to whole pixels here, while the matrix below keeps fractions.
    if ((angle == 0 || _bakedRotation != 0) && scale.x == 1 && scale.y == 1 && blend.empty()) {
        target->copyPixels(*_framePixels, _flashRect, static_cast<int>(_point.x), static_cast<int>(_point.y),
                           true);
        return;
    }
    _mtx.identity();
    // Scaling and turning happen about the origin, so a 32 by 32 sprite with its origin at the
    // centre starts, at scale 2, 16 pixels left of and above its point.
    _mtx.translate(-origin.x, -origin.y);
    _mtx.scale(scale.x, scale.y);
    if (angle != 0) _mtx.rotate(2 * M_PI * angle / 360.0);
    _mtx.translate(_point.x + origin.x, _point.y + origin.y);
    target->draw(*_framePixels, _mtx, nullptr, nullptr, antialiasing);
}

void MrlSprite::drawBounds() {
    if (!_framePixels) return;
    // Made when first needed: only the bounds display uses it.
    if (!_bbb || _bbb->width() != _framePixels->width() || _bbb->height() != _framePixels->height())
        _bbb = platform::Bitmap::create(_framePixels->width(), _framePixels->height(), true, 0xFF000000);
    platform::IntRect frame{0, 0, _flashRect.width, _flashRect.height};
    _bbb->fillRect(frame, 0);
    int ox = static_cast<int>(std::floor(offset.x)), oy = static_cast<int>(std::floor(offset.y));
    int w = static_cast<int>(width), h = static_cast<int>(height);
    // The filled box is hollowed by the next fill, which leaves an outline one pixel wide: a 20 by
    // 10 box loses its inner 18 by 8.
    _bbb->fillRect({ox, oy, w, h}, getBoundingColor());
    _bbb->fillRect({ox + 1, oy + 1, w - 2, h - 2}, 0);
    _flashRect = frame;
    _framePixels->copyPixels(*_bbb, frame, 0, 0, true);
}

void MrlSprite::kill() {
    clearDrag();
    MrlObject::kill();
}

void MrlSprite::destroy() {
    if (_destroyed) return;
    MrlObject::destroy();
    clearDrag();
    _animations.clear();
    _callback = nullptr;
    _ct.reset();
    _curAnim.reset();
    // The bitmaps are let go, not cleared, as others may share them; calcFrame and renderSprite
    // return early without them.
    _pixels.reset();
    _framePixels.reset();
    _bbb.reset();
}

} // namespace mirel
