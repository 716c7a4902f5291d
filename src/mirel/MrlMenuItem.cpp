/*
 * Swaps a text between two stored looks and runs a callback when the item is taken. The format
 * setters store a look and reapply the one in force through setHover, which writes it to the text
 * field and redraws. Separately, update() watches the pointer and runs mouseOverSound; it does not
 * change the look.
 */
#include "mirel/MrlMenuItem.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlMouse.h"

namespace mirel {

namespace {

MrlMenuItem::Look lookOf(const MrlText& t) {
    return {t.getFont(), t.getSize(), t.getColor(), t.getAlignment()};
}

} // namespace

MrlMenuItem::MrlMenuItem(double px, double py, int w, const std::string& text, bool embeddedFont,
                         const std::string& font, std::function<void()> mouseOverFunction)
    : MrlText(px, py, w, text, embeddedFont, font), mouseOverSound(std::move(mouseOverFunction)) {
    normalFormat = lookOf(*this);
    // Both looks start equal, so hovering changes nothing until one of them is set.
    hoverFormat = normalFormat;
}

void MrlMenuItem::setNormalFormat(const std::string& font, double size, uint32_t colour,
                                  const std::string& alignment, uint32_t shadow) {
    // The mask keeps the low 24 bits: 0xFF112233 is stored as 0x112233.
    normalFormat = {font, size, colour & 0xFFFFFF, alignment};
    _shadow = shadow;
    setHover(showHover);
}

void MrlMenuItem::setHoverFormat(const std::string& font, double size, uint32_t colour,
                                 const std::string& alignment, uint32_t shadow) {
    hoverFormat = {font, size, colour & 0xFFFFFF, alignment};
    _shadow = shadow;
    setHover(showHover);
}

void MrlMenuItem::setHover(bool on) {
    showHover = on;
    // Without a text field the choice is only remembered in showHover.
    if (!_tf) return;
    const Look& look = on ? hoverFormat : normalFormat;
    platform::TextFormat f = _tf->format();
    if (!look.font.empty()) f.font = look.font;
    f.size = look.size;
    f.color = look.color;
    f.align = alignOf(look.alignment);
    _tf->setFormat(f);
    _regen = true;
    calcFrame();
}

std::function<void()> MrlMenuItem::setCallback(std::function<void()> callback) {
    _itemCallback = std::move(callback);
    return _itemCallback;
}

void MrlMenuItem::doCallback() {
    // Called through a copy: the callback may replace itself.
    if (auto callback = _itemCallback) callback();
}

void MrlMenuItem::update() {
    MrlText::update();
    const auto& mouse = MrlGraphics::mouse;
    const bool over = mouse && overlapsPoint(mouse->x, mouse->y);
    if (visible && !_mouseHover && over) {
        if (mouseOverSound) mouseOverSound();
        _mouseHover = true;
    }
    // Hiding the item also clears the mark, so showing it again under the pointer runs
    // mouseOverSound once more.
    if (!visible || (_mouseHover && !over)) _mouseHover = false;
}

} // namespace mirel
