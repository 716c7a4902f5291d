#pragma once

#include "mirel/MrlSprite.h"
#include "platform/TextField.h"

#include <cstdint>
#include <memory>
#include <string>

namespace mirel {

// The outline buffer of a text: a sprite bitmap made transparent.
using MrlTextBMPData = MrlSpriteBMPData;

// A sprite whose picture is a text laid out by the platform's text field,
// with a one-pixel drop shadow. The width is fixed at construction; the
// height follows the text. Every change of content or layout re-measures
// and makes new bitmaps, so callers change a text only when its content
// changes. Alignment names are "left", "center" and "right"; an empty name
// is the field's default (left).
class MrlText : public MrlSprite {
public:
    std::shared_ptr<platform::TextField> _tf;
    // 0xRRGGBB; 0 draws no shadow.
    uint32_t _shadow = 0x010101;
    bool _regen = true;
    bool AddBold = false;
    int boldStart = 0;
    int boldEnd = 0;
    std::string boldFont;

    // An empty font name means the engine's default font; embeddedFont has
    // no effect (every font the program draws with is its own). A width
    // below one pixel counts as one.
    explicit MrlText(double x = 0, double y = 0, int width = 0, const std::string& text = std::string(),
                     bool embeddedFont = true, const std::string& font = std::string(), int size = 12,
                     uint32_t colour = 0xFFFFFF, const std::string& alignment = std::string());

    // An empty font keeps the face the text already has. Returns the text so
    // that calls chain onto a constructor.
    MrlText& setFormat(const std::string& font = std::string(), double size = 12, uint32_t colour = 0xFFFFFF,
                       const std::string& alignment = std::string(), uint32_t shadow = 0x010101);
    // Redraws only when the text changed.
    const std::string& setText(const std::string& text);
    // Empty after destroy.
    std::string getText() const;
    double setSize(double size);
    double getSize() const { return _format.size; }
    // The text colour, 0xRRGGBB; a text is never tinted.
    uint32_t setColor(uint32_t colour) override;
    uint32_t getColor() const override { return _format.color; }
    const std::string& setFont(const std::string& name);
    const std::string& getFont() const { return _format.font; }
    void setUnderlined();
    // Alignment and shadow redraw into the bitmaps the text already has.
    const std::string& setAlignment(const std::string& alignment);
    const std::string& getAlignment() const { return _alignment; }
    uint32_t setShadow(uint32_t colour);
    uint32_t getShadow() const { return _shadow; }
    // Takes effect at the next draw. Selectability has no effect: these
    // pictures never take the pointer.
    void setProperties(bool selectable = true, bool multiline = true, bool wordWrap = false);
    // Characters [start, end) drawn in the named font at every draw. A run
    // whose start is not below its end is ignored; negative ends count as 0
    // and an end at or past the text's length becomes length - 1.
    void setBold(int start, int end, const std::string& fontName);
    // The base format, alignment included.
    platform::TextFormat dtfCopy() const;

    void calcFrame() override;
    void kill() override;
    void destroy() override;

protected:
    // The field's alignment for an alignment name; unknown names are left.
    static platform::TextAlign alignOf(const std::string& name);

private:
    void applyBase();
    void redraw();

    platform::TextFormat _format;
    std::string _alignment;
};

using MrlTextPtr = std::shared_ptr<MrlText>;

} // namespace mirel
