/*
 * Draws a text into a sprite's bitmaps through a platform text field. The setters change the base
 * format, the alignment name or the field's text; those that can change the height go through
 * redraw, which sets _regen so that calcFrame measures again and makes a new bitmap, while
 * alignment and shadow call calcFrame directly and repaint the old one. During a draw calcFrame
 * puts temporary formats on the field, and applyBase restores the base format afterwards.
 */
#include "mirel/MrlText.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlUtil.h"

#include <algorithm>
#include <cmath>

namespace mirel {

namespace {

// Restores the process-wide quality however the draw ends.
struct QualityScope {
    // Read by the member initializer, which runs before the constructor body changes the quality.
    platform::Quality saved = platform::renderQuality();
    explicit QualityScope(platform::Quality q) { platform::setRenderQuality(q); }
    ~QualityScope() { platform::setRenderQuality(saved); }
};

} // namespace

MrlText::MrlText(double px, double py, int w, const std::string& text, bool /*embeddedFont*/,
                 const std::string& font, int size, uint32_t colour, const std::string& alignment)
    : MrlSprite(MrlUtil::floor(px), MrlUtil::floor(py)) {
    w = std::max(1, w);
    width = frameWidth = w;
    _tf = std::make_shared<platform::TextField>(w, 100);
    _tf->setMultiline(true);
    _tf->setWordWrap(true);
    // Set here because setFormat skips an empty font name and would leave the default font
    // unapplied.
    _format.font = font.empty() ? MrlGraphics::_defaultFont : font;
    _tf->setText(text);
    // The constructor's own draw happens inside setFormat.
    setFormat(font, size, colour, alignment);
}

platform::TextAlign MrlText::alignOf(const std::string& name) {
    if (name == "center") return platform::TextAlign::CENTER;
    if (name == "right") return platform::TextAlign::RIGHT;
    return platform::TextAlign::LEFT;
}

void MrlText::applyBase() {
    _tf->setFormat(dtfCopy());
}

platform::TextFormat MrlText::dtfCopy() const {
    platform::TextFormat f = _format;
    // The alignment lives as a name in _alignment and enters the format only here; _format.align
    // itself is not kept up to date.
    f.align = alignOf(_alignment);
    return f;
}

void MrlText::redraw() {
    _regen = true;
    calcFrame();
}

MrlText& MrlText::setFormat(const std::string& font, double size, uint32_t colour,
                            const std::string& alignment, uint32_t shadow) {
    if (!font.empty()) _format.font = font;
    _format.size = size;
    // Drops any alpha byte: 0xFF123456 is stored as 0x123456.
    _format.color = colour & 0xFFFFFF;
    _alignment = alignment;
    _shadow = shadow;
    if (_tf) {
        applyBase();
        redraw();
    }
    return *this;
}

const std::string& MrlText::setText(const std::string& text) {
    if (_tf && _tf->text() != text) {
        _tf->setText(text);
        redraw();
    }
    return text;
}

std::string MrlText::getText() const {
    return _tf ? _tf->text() : std::string();
}

double MrlText::setSize(double size) {
    _format.size = size;
    applyBase();
    redraw();
    return size;
}

uint32_t MrlText::setColor(uint32_t colour) {
    _format.color = colour & 0xFFFFFF;
    applyBase();
    redraw();
    return colour;
}

const std::string& MrlText::setFont(const std::string& name) {
    _format.font = name;
    applyBase();
    redraw();
    return name;
}

void MrlText::setUnderlined() {
    _format.underline = true;
    applyBase();
    redraw();
}

const std::string& MrlText::setAlignment(const std::string& alignment) {
    _alignment = alignment;
    applyBase();
    // Alignment moves the lines sideways without changing the height, so the bitmap is kept and
    // only repainted.
    calcFrame();
    return alignment;
}

uint32_t MrlText::setShadow(uint32_t colour) {
    _shadow = colour;
    calcFrame();
    return colour;
}

void MrlText::setProperties(bool /*selectable*/, bool multiline, bool wordWrap) {
    _tf->setMultiline(multiline);
    _tf->setWordWrap(wordWrap);
}

void MrlText::setBold(int start, int end, const std::string& fontName) {
    // Checked on the values as passed, before they are clamped. For a text of length 10, (2, 20)
    // passes and is stored as 2 and 9.
    if (start >= end) return;
    const int length = _tf->length();
    start = std::max(0, start);
    end = std::max(0, end);
    // The run never reaches the last character.
    if (end >= length) end = length - 1;
    AddBold = true;
    boldStart = start;
    boldEnd = end;
    boldFont = fontName;
    redraw();
}

void MrlText::calcFrame() {
    if (!_tf || _destroyed) return;
    QualityScope quality(platform::Quality::HIGH);

    if (_regen) {
        // A measured height of 30.5 gives height 34.5 and a bitmap 34 pixels high, while the field
        // itself is set to 41.4.
        height = _tf->textHeight() + 4;
        const int h = static_cast<int>(std::floor(height));
        const int w = static_cast<int>(width);
        _pixels = platform::Bitmap::create(w, h, true, 0);
        frameHeight = h;
        // Never let the field clip its own last line.
        _tf->setHeight(1.2 * height);
        _flashRect = {0, 0, w, h};
        _regen = false;
    } else if (_pixels) {
        // The bitmap is reused, so the old letters must be wiped or they would show behind the new
        // ones.
        _pixels->fillRect(_flashRect, 0);
    }
    if (!_pixels) return;

    if (!_tf->text().empty()) {
        const platform::ColorTransform* ct = _ct ? &*_ct : nullptr;
        platform::TextFormat drawing = _tf->format();
        double dx = 0;
        // One centred line is placed across the whole width, to the pixel;
        // several lines are centred by the field.
        if (_alignment == "center" && _tf->numLines() == 1) {
            // The field aligns left and dx does the centring: width 200 and a line of 61.5 give
            // 69.25, floored to 69, so the letters start on a whole pixel.
            drawing.align = platform::TextAlign::LEFT;
            _tf->setFormat(drawing);
            dx = std::floor((width - _tf->lineMetrics(0).width) / 2);
        }
        // The shadow goes first, one pixel right and down, so that the text covers it. The field
        // then gets the text's own format back for the main draw.
        if (_shadow > 0) {
            platform::TextFormat shade = drawing;
            shade.color = _shadow & 0xFFFFFF;
            _tf->setFormat(shade);
            _tf->draw(*_pixels, dx + 1, 1, ct);
            _tf->setFormat(drawing);
        }
        if (AddBold) _tf->setBoldRun(boldStart, boldEnd, boldFont);
        _tf->draw(*_pixels, dx, 0, ct);
        // The next draw starts from the field's format. Without this the temporary left alignment
        // would stay, and a centred text that later takes several lines would be drawn at the
        // left.
        applyBase();
    }

    // The frame bitmap is replaced only when the size differs, so a repaint at the same size keeps
    // the existing one.
    if (!_framePixels || _framePixels->width() != _pixels->width() ||
        _framePixels->height() != _pixels->height())
        _framePixels = platform::Bitmap::create(_pixels->width(), _pixels->height(), true, 0);
    _framePixels->copyPixels(*_pixels, _flashRect, 0, 0);
    if (MrlGraphics::getShowBounds()) drawBounds();
}

void MrlText::kill() {
    // Held: the screen's removal inside the kill may let go of the last owner.
    auto keep = weak_from_this().lock();
    MrlSprite::kill();
    // A killed text also gives up its field, so it cannot be drawn again afterwards.
    destroy();
}

void MrlText::destroy() {
    if (_destroyed) return;
    MrlSprite::destroy();
    _tf.reset();
}

} // namespace mirel
