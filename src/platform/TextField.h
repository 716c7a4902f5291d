#pragma once

#include "platform/Bitmap.h"
#include "platform/ColorTransform.h"
#include "platform/Display.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace platform {

enum class TextAlign { LEFT, CENTER, RIGHT };

// How a text looks. font is a name registered with FontLibrary (or a family
// of the registered files); size is in pixels; color is 0xRRGGBB.
struct TextFormat {
    std::string font;
    double size = 12;
    uint32_t color = 0x000000;
    TextAlign align = TextAlign::LEFT;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const TextFormat&) const = default;
};

// One laid-out line, in pixels. x is the line's offset inside the field's
// gutter; height = ascent + descent + leading.
struct LineMetrics {
    double x = 0, width = 0, height = 0, ascent = 0, descent = 0, leading = 0;
};

// A text laid out with Pango in one format, with at most one run of
// characters in another font (the bold run). The field is width x height
// pixels and clips to them; text starts GUTTER pixels in from the left and
// the top, and wraps at width - 2 * GUTTER when word wrap is on. Character
// positions count Unicode characters, not bytes. The field can also sit in
// the display tree, where it draws itself with its own alpha, background and
// border, and can take typed characters when editable.
class TextField : public DisplayObject {
public:
    static constexpr int GUTTER = 2;

    explicit TextField(double width = 100, double height = 100);
    ~TextField() override;
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    void setText(const std::string& utf8);
    const std::string& text() const { return _text; }
    // Characters in the text.
    int length() const;

    // The format of the whole text; clears the bold run.
    void setFormat(const TextFormat& f);
    const TextFormat& format() const { return _format; }
    // Characters [start, end) drawn in the named font, the rest of the
    // format kept (a bold face registered under that name gives the weight);
    // with no name, in the field's own font made bold. The range is clamped
    // to the text; an empty range sets no run. Changing the text keeps the
    // run, cut to the new length.
    void setBoldRun(int start, int end, const std::string& font = std::string());
    void clearBoldRun();
    bool hasBoldRun() const { return _runEnd > _runStart; }
    int boldRunStart() const { return _runStart; }
    int boldRunEnd() const { return _runEnd; }

    double width() const { return _width; }
    double height() const { return _height; }
    void setWidth(double w);
    void setHeight(double h) { _height = h; }
    // Off: lines break only at line breaks in the text.
    void setWordWrap(bool on);
    bool wordWrap() const { return _wordWrap; }
    // Whether typing Enter starts a new line; line breaks in the text always
    // do.
    void setMultiline(bool on) { _multiline = on; }
    bool multiline() const { return _multiline; }

    int numLines() const;
    // Metrics of a line; zeros for a line that does not exist.
    LineMetrics lineMetrics(int line) const;
    // The widest line's width and the sum of the line heights.
    double textWidth() const;
    double textHeight() const;

    // Vertical scrolling by whole lines: scrollV is the first line shown,
    // counted from 1; maxScrollV the first line shown when the last line
    // sits at the bottom of the field. Values are clamped when drawn.
    int scrollV() const { return _scrollV; }
    void setScrollV(int line) { _scrollV = line; }
    int maxScrollV() const;

    // Draws the text with the field's top-left corner at (x, y) of the
    // target, the colour going through ct when given. Clipped to the field.
    void draw(Bitmap& target, double x, double y, const ColorTransform* ct = nullptr) const;
    // Same onto a cairo context in its current user space.
    void draw(cairo_t* cr, const ColorTransform* ct = nullptr, double alpha = 1) const;

    // Display-tree look.
    double alpha = 1;
    bool background = false;
    uint32_t backgroundColor = 0xFFFFFF; // 0xRRGGBB
    bool border = false;
    uint32_t borderColor = 0x000000; // 0xRRGGBB
    void paint(Bitmap& target, const Matrix& parentMatrix) override;

    // Typing. A printable character is appended (up to maxLength characters
    // when maxLength > 0), 8 deletes the last character, 13 starts a new line
    // in a multiline field only. onChange runs after every change typed.
    bool editable = false;
    int maxLength = 0;
    std::function<void()> onChange;
    // True when the character changed the text.
    bool typeCharacter(int charCode);

private:
    struct Line {
        LineMetrics metrics;
        double top = 0;      // of its logical box, in layout pixels
        double baseline = 0; // in layout pixels
    };
    void invalidate();
    PangoLayout* layout() const;
    const std::vector<Line>& lines() const;

    std::string _text;
    TextFormat _format;
    int _runStart = 0, _runEnd = 0;
    std::string _runFont;
    double _width, _height;
    bool _wordWrap = false;
    bool _multiline = false;
    int _scrollV = 1;
    mutable PangoLayout* _layout = nullptr;
    mutable bool _dirty = true;
    mutable std::vector<Line> _lines;
    mutable unsigned _linesSerial = 0; // context serial the lines were measured with
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace platform
