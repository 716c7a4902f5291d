#pragma once

#include "platform/Bitmap.h"
#include "platform/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class DisplayContainer;

// A node of the display tree. Positions are in stage pixels relative to the
// parent; the host draws the tree into its stage bitmap once per frame.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    virtual ~DisplayObject() = default;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    bool visible = true;
    DisplayContainer* parent() const { return _parent; }
    // Draws this node (and children) into target through the parent's matrix.
    virtual void paint(Bitmap& target, const Matrix& parentMatrix) = 0;
    // True when the first thing this node draws replaces every pixel of the
    // area with an opaque one, so that what lay there before never shows.
    virtual bool coversOpaque(const Matrix&, const IntRect&) const { return false; }

private:
    friend class DisplayContainer;
    DisplayContainer* _parent = nullptr;
};

class DisplayContainer : public DisplayObject {
public:
    ~DisplayContainer() override;
    void addChild(std::shared_ptr<DisplayObject> child);
    void addChildAt(std::shared_ptr<DisplayObject> child, size_t index);
    void removeChild(const std::shared_ptr<DisplayObject>& child);
    bool contains(const DisplayObject* child) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }
    void paint(Bitmap& target, const Matrix& parentMatrix) override;
    bool coversOpaque(const Matrix& parentMatrix, const IntRect& area) const override;

private:
    std::vector<std::shared_ptr<DisplayObject>> _children;
};

// Shows a bitmap at its position; nearest neighbour unless smoothing is set.
class BitmapDisplay : public DisplayObject {
public:
    explicit BitmapDisplay(BitmapPtr shown = nullptr) : bitmap(std::move(shown)) {}
    BitmapPtr bitmap;
    bool smoothing = false;
    void paint(Bitmap& target, const Matrix& parentMatrix) override;
    bool coversOpaque(const Matrix& parentMatrix, const IntRect& area) const override;
};

// The window's top-level container and the target of every input, frame and
// lifecycle event. Size is the logical stage (480 x 320 for the game).
class Stage : public DisplayContainer, public EventDispatcher {
public:
    Stage(int width, int height) : _width(width), _height(height) {}
    int stageWidth() const { return _width; }
    int stageHeight() const { return _height; }
    int frameRate = 30;
    // Background drawn before the tree each frame (opaque 0xAARRGGBB).
    uint32_t color = 0xFF000000;
    // The system pointer's look ("auto", "arrow", "button", "hand"...), and
    // whether it is shown; the window host applies both.
    std::string cursor = "auto";
    bool cursorVisible = true;
    // Set by the host from the window; true while fullscreen.
    bool fullScreen = false;
    // What the program asks of the window: "normal" or
    // "fullScreenInteractive" (the window host applies it after each
    // frame), with the part of the stage to show in full screen.
    std::string displayState = "normal";
    std::optional<IntRect> fullScreenSourceRect;
    // The runtime's default context menu switch; none where the runtime
    // has no such menu (every host here).
    std::optional<bool> showDefaultContextMenu;

    // Renders background and tree into the stage bitmap and returns it. The
    // background is left out when the tree's first picture covers it.
    Bitmap& renderFrame();
    BitmapPtr frameBitmap() const { return _frame; }

private:
    int _width, _height;
    BitmapPtr _frame;
};

} // namespace platform
