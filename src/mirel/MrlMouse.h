#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Event.h"

#include <memory>
#include <string>

namespace mirel {

class MrlSprite;

// The polled pointer: one button with the keyboard's states (-1 just
// released, 0 up, 1 held, 2 just pressed) and the position on the screen
// and in the world.
class MrlMouse {
public:
    int screenX = 0, screenY = 0;
    // World position: the screen position minus the floored camera scroll.
    int x = 0, y = 0;
    int _current = 0, _last = 0;
    // The sprite being dragged; only sprite dragging sets and empties it.
    std::weak_ptr<MrlSprite> dragSprite;
    std::shared_ptr<MrlSprite> cursor;
    bool _out = false;
    const MrlImageClass* ImgDefaultCursor = nullptr;

    // Moves to the position, then steps the button's state.
    void update(int screenX, int screenY, double scrollX, double scrollY);
    // Moves to the position only.
    void place(int screenX, int screenY, double scrollX, double scrollY);
    void handleMouseDown(platform::Event& event);
    void handleMouseUp(platform::Event& event);
    void handleMouseOver(platform::Event& event);
    void handleMouseOut(platform::Event& event);
    void reset();

    bool pressed() const { return _current > 0; }
    bool justPressed() const { return _current == 2; }
    bool justReleased() const { return _current == -1; }

    void load(const MrlImageClass* image = nullptr, double xOffset = 0, double yOffset = 0, double scaleX = 1,
              double scaleY = 1);
    void show(const MrlImageClass* image = nullptr, double xOffset = 0, double yOffset = 0);
    void hide();
    void unload();
    // The system pointer's look by name; empty means "auto".
    void set(const std::string& name = std::string());
};

} // namespace mirel
