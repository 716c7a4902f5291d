#pragma once

#include "mirel/DvGraphicKey.h"
#include "mirel/MrlAnim.h"
#include "mirel/MrlImageClass.h"
#include "mirel/MrlObject.h"
#include "platform/Bitmap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mirel {

using MrlSpriteBMPData = platform::Bitmap;

// Shows one frame of a source bitmap, drawn into MrlGraphics::buffer.
class MrlSprite : public MrlObject {
public:
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;
    static constexpr int UP = 2;
    static constexpr int DOWN = 3;

    // Source pixels per frame, after the load's scale.
    int frameWidth = 0;
    int frameHeight = 0;
    MrlPoint scale{1, 1};
    MrlPoint scaleVelocity;
    double alphaVelocity = 0;
    MrlPoint offset;
    bool antialiasing = false;
    // Empty for none; the platform's drawing knows only the normal mode.
    std::string blend;
    bool finished = false;

    platform::BitmapPtr _pixels;
    std::shared_ptr<MrlSpriteBMPData> _framePixels;
    std::shared_ptr<MrlSpriteBMPData> _bbb;
    platform::IntRect _flashRect;
    platform::IntRect _flashRect2;
    MrlPoint _flashPointZero;
    platform::Matrix _mtx;
    std::optional<platform::ColorTransform> _ct;
    uint32_t _color = 0xFFFFFF;
    double _alpha = 1;
    int _facing = RIGHT;
    int _flipped = 0;
    int _caf = 0;
    std::shared_ptr<MrlAnim> _curAnim;
    int _curFrame = 0;
    double _frameTimer = 0;
    std::vector<std::shared_ptr<MrlAnim>> _animations;
    double _bakedRotation = 0;
    std::function<void(const std::string&, int, int)> _callback;

    explicit MrlSprite(double x = 0, double y = 0, const MrlImageClass* image = nullptr, double scaleX = 1,
                       double scaleY = 1);
    ~MrlSprite() override;

    MrlSprite& createGraphic(int width, int height, uint32_t colour = 0xFFFFFFFF, bool unique = false,
                             const DvGraphicKey* key = nullptr);
    MrlSprite& loadGraphic(const MrlImageClass& image, bool animated = false, bool reverse = false,
                           int width = 0, int height = 0, bool unique = false, double scaleX = 1,
                           double scaleY = 1);
    MrlSprite& loadCachedGraphic(const DvGraphicKey& key, bool animated = false);
    MrlSprite& loadSuppliedGraphic(const platform::BitmapPtr& bitmap, bool animated = false);
    platform::BitmapPtr setPixels(const platform::BitmapPtr& bitmap);
    platform::BitmapPtr getPixels() const { return _pixels; }
    std::shared_ptr<MrlSpriteBMPData> getFramePixels() const { return _framePixels; }
    void unsafeBind(const platform::BitmapPtr& bitmap);
    void lowLevelSetFramePixels(const platform::BitmapPtr& bitmap);
    void resetHelpers();

    virtual void calcFrame();
    int setFrame(int frame);
    int getFrame() const { return _caf; }
    void randomFrame();
    int setFacing(int facing);
    int getFacing() const { return _facing; }
    void addAnimation(const std::string& name, std::vector<int> frames, double frameRate = 0,
                      bool looped = true);
    virtual void play(const std::string& name, bool force = false);
    void clearAnimations() { _animations.clear(); }

    virtual uint32_t setColor(uint32_t rgb);
    virtual uint32_t getColor() const { return _color; }
    virtual double setAlpha(double alpha);
    double getAlpha() const { return _alpha; }
    void fill(uint32_t argb);

    void update() override;
    void updateAnimation();
    void render() override { renderSprite(); }
    virtual void renderSprite();
    void drawBounds();
    virtual void onEmit() {}

    void kill() override;
    void destroy() override;

    // Stamping, baking and pre-rotation (MrlSpriteStamp.cpp).
    // Stamps the brush's frame buffer, as shown, into this sprite's source.
    void draw(MrlSprite& brush, int x = 0, int y = 0);
    // Scale, tint and alpha go into a new source; the picture stays where it was drawn.
    void bakeCurrent();
    // Needs the stage (MrlGraphics::getStage); throws std::runtime_error without one.
    void scaleFullscreen(double factor = 1);
    // A grid of rotations of the image, or of one square frame of it; the
    // angle then picks the frame.
    MrlSprite& loadRotatedGraphic(const MrlImageClass& image, int rotations = 16, int frame = -1,
                                  bool smoothing = false, bool autoBuffer = false);
    // The frame of a pre-rotated sprite for its angle; in place of the animation step.
    void updateRotatedFrame();

    // Dragging with the pointer; the pointer's drag slot names the one
    // sprite being dragged.
    bool dragEnabled = false;
    bool isDragging = false;
    std::optional<MrlPoint> dragStartPoint;
    std::optional<MrlPoint> dragStopPoint;
    std::optional<MrlPoint> dragOffset;
    std::function<void()> dragStartCallback;
    std::function<void()> dragStopCallback;
    std::function<void()> dragMoveCallback;
    void toggleDrag(bool on);
    virtual void onDragMouseDown(platform::Event& event);
    void onDragMouseUp(platform::Event& event);
    void onDragMouseOutOfStage(platform::Event& event);
    virtual void dragStart();
    virtual void dragStop();
    void dragMove();

private:
    // Follows the pointer while this sprite holds the drag slot.
    void updateDrag();
    void clearDrag();
    MrlHandler _dragDownHandler, _dragUpHandler, _dragOutHandler;
    // The stage-leaving listener is not recorded with the object's own.
    MrlListenerRecord _dragOutRecord;
};

using MrlSpritePtr = std::shared_ptr<MrlSprite>;

} // namespace mirel
