#pragma once

#include "mirel/MrlText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace mirel {

// One choice of a keyboard menu: a text with a normal and a hover look. A
// look is applied to the text for the draw that setHover makes; the base
// format stays, so any other redraw shows the base format until the next
// setHover.
class MrlMenuItem : public MrlText {
public:
    struct Look {
        // Empty keeps the face the text already has.
        std::string font;
        double size = 12;
        uint32_t color = 0xFFFFFF;
        std::string alignment;
    };

    Look normalFormat;
    Look hoverFormat;
    bool showHover = false;
    std::function<void()> _itemCallback = [] {};
    // Run when the pointer comes onto the item.
    std::function<void()> mouseOverSound;
    bool _mouseHover = false;

    explicit MrlMenuItem(double x = 0, double y = 0, int width = 0, const std::string& text = std::string(),
                         bool embeddedFont = true, const std::string& font = std::string(),
                         std::function<void()> mouseOverFunction = nullptr);

    // Both looks share the shadow colour (0: none).
    virtual void setNormalFormat(const std::string& font = std::string(), double size = 8,
                                 uint32_t colour = 0xFFFFFF, const std::string& alignment = std::string(),
                                 uint32_t shadow = 0);
    virtual void setHoverFormat(const std::string& font = std::string(), double size = 8,
                                uint32_t colour = 0xFFFFFF, const std::string& alignment = std::string(),
                                uint32_t shadow = 0);
    virtual void setHover(bool on = false);
    virtual std::function<void()> setCallback(std::function<void()> callback);
    virtual std::function<void()> getCallback() const { return _itemCallback; }
    virtual void doCallback();
    void update() override;
};

using MrlMenuItemPtr = std::shared_ptr<MrlMenuItem>;

} // namespace mirel
