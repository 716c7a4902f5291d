/*
 * Lays out a text field with Pango, measures its lines and paints them through cairo. Setters only
 * store values and mark the cached layout and line list stale; the next measurement or drawing
 * rebuilds them on demand. Measuring, scrolling and drawing all read the same line list, so they
 * agree on where lines fall. Typed characters edit the text and then pass through the ordinary
 * text setter. Positions in the public calls count characters, while Pango wants byte offsets, so
 * the helpers convert between them.
 */
#include "platform/TextField.h"

#include "platform/FontLibrary.h"
#include "platform/Pango.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The colour's own alpha byte is multiplied by the extra factor: 0xFF with 0.5 paints at half
// opacity.
void setSource(cairo_t* cr, uint32_t argb, double alpha) {
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0 * alpha);
}

// UTF-8 as the text engine takes it: well-formed sequences only (no
// overlong forms, no surrogates, nothing above U+10FFFF), a NUL ending the
// text. The length in bytes of the valid start of the text.
size_t validPrefix(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && p[i] != 0) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The sequence's length and the range of its second byte.
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        // Leads 0xC0 and 0xC1 fall through to the final branch, since they could only start
        // overlong forms. So does a stray continuation byte.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // These bounds exclude sequences that look well-formed but decode to forbidden values:
            // E0 80 80 would be an overlong zero, and ED A0 80 would be the surrogate U+D800.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            break;
        }
        // The length test comes first, so the second byte is read only when it exists. A sequence
        // cut off by the end of the text, such as a lone E2 82, is left out whole.
        if (n - i < length || p[i + 1] < low || p[i + 1] > high) break;
        size_t k = 2;
        while (k < length && (p[i + k] & 0xC0) == 0x80)
            ++k;
        if (k < length) break;
        i += length;
    }
    return i;
}

bool continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The byte index of the character `chars` of valid text (at most its length).
int byteIndex(const std::string& text, int chars) {
    // For the bytes 61 C3 A9 62 ("aéb"), two characters give byte index 3: one step to C3, then
    // over C3 and its continuation byte. A count of zero or less gives 0.
    size_t i = 0;
    for (int c = 0; c < chars && i < text.size(); ++c) {
        ++i;
        while (i < text.size() && continuation(text[i]))
            ++i;
    }
    return static_cast<int>(i);
}

// A code point's UTF-8 bytes; it is valid (below U+110000, no surrogate).
std::string encoded(uint32_t c) {
    // U+20AC takes the three-byte branch: its top bits give E2, the middle six 82 and the low six
    // AC.
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

TextField::TextField(double width, double height) : _width(width), _height(height) {}

TextField::~TextField() {
    if (_layout) pango().g_object_unref(_layout);
}

// Both parts matter: the flag makes layout() rebuild, and the empty list makes lines() measure
// again.
void TextField::invalidate() {
    _dirty = true;
    _lines.clear();
}

void TextField::setText(const std::string& utf8) {
    // Invalid UTF-8 would make Pango refuse the whole text; keep what is valid.
    _text.assign(utf8, 0, validPrefix(utf8));
    // Keeps the bold run inside shorter text. A run of 2 to 8 becomes 2 to 5 when five characters
    // remain, and disappears when only two do. Longer text does not stretch it.
    if (_runEnd > length()) {
        _runEnd = length();
        if (_runStart >= _runEnd) clearBoldRun();
    }
    invalidate();
}

// Counts characters, not bytes, by skipping continuation bytes; this relies on the text having
// passed validPrefix().
int TextField::length() const {
    return static_cast<int>(
        std::count_if(_text.begin(), _text.end(), [](char b) { return !continuation(b); }));
}

void TextField::setFormat(const TextFormat& f) {
    _format = f;
    // A new format also drops the bold run, so a caller wanting both sets the run afterwards.
    clearBoldRun();
    invalidate();
}

// The end is exclusive. Out-of-range positions are clamped, so 3 to 99 in ten characters covers 3
// to 10; an empty or reversed range removes the run.
void TextField::setBoldRun(int start, int end, const std::string& font) {
    int n = length();
    start = std::clamp(start, 0, n);
    end = std::clamp(end, 0, n);
    if (start >= end) {
        clearBoldRun();
        return;
    }
    _runStart = start;
    _runEnd = end;
    _runFont = font;
    invalidate();
}

void TextField::clearBoldRun() {
    _runStart = _runEnd = 0;
    _runFont.clear();
    invalidate();
}

void TextField::setWidth(double w) {
    _width = w;
    invalidate();
}

void TextField::setWordWrap(bool on) {
    _wordWrap = on;
    invalidate();
}

// Creates the Pango layout on first use and brings it up to date only when something changed. The
// field keeps ownership of the returned pointer and releases it in the destructor.
PangoLayout* TextField::layout() const {
    if (!_layout) _layout = pango().pango_layout_new(FontLibrary::context());
    if (_dirty) {
        pango().pango_layout_set_text(_layout, _text.c_str(), static_cast<int>(_text.size()));
        PangoFontDescription* desc =
            FontLibrary::describe(_format.font, _format.size, _format.bold, _format.italic);
        pango().pango_layout_set_font_description(_layout, desc);
        // Pango made its own copy of the description, so this one is released here; the same goes
        // for the run's description below.
        pango().pango_font_description_free(desc);

        PangoAttrList* attrs = pango().pango_attr_list_new();
        if (_format.underline)
            pango().pango_attr_list_insert(attrs, pango().pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (_runEnd > _runStart) {
            // A named run font keeps the field's bold flag (a bold face gives
            // the weight); without a name the field's own font turns bold.
            PangoFontDescription* runDesc =
                _runFont.empty()
                    ? FontLibrary::describe(_format.font, _format.size, true, _format.italic)
                    : FontLibrary::describe(_runFont, _format.size, _format.bold, _format.italic);
            PangoAttribute* a = pango().pango_attr_font_desc_new(runDesc);
            pango().pango_font_description_free(runDesc);
            // Pango wants byte offsets. In "aéb" the run from character 1 to 2 becomes bytes 1 to
            // 3.
            a->start_index = static_cast<guint>(byteIndex(_text, _runStart));
            a->end_index = static_cast<guint>(byteIndex(_text, _runEnd));
            // The list takes over the attribute, which is why it is not freed separately.
            pango().pango_attr_list_insert(attrs, a);
        }
        pango().pango_layout_set_attributes(_layout, attrs);
        pango().pango_attr_list_unref(attrs);

        if (_wordWrap) {
            // At least one pixel is kept, because Pango reads a negative width as no wrapping at
            // all. Widths are in units of 1/PANGO_SCALE pixel.
            double inner = std::max(1.0, _width - 2 * GUTTER);
            pango().pango_layout_set_width(_layout, static_cast<int>(inner * PANGO_SCALE));
            // Breaks between words, and inside a word only when it does not fit on a line by
            // itself.
            pango().pango_layout_set_wrap(_layout, PANGO_WRAP_WORD_CHAR);
        } else {
            pango().pango_layout_set_width(_layout, -1);
        }
        // Lines are placed one by one (see lines()), so Pango lays
        // everything out flush left.
        pango().pango_layout_set_alignment(_layout, PANGO_ALIGN_LEFT);
        _dirty = false;
    }
    return _layout;
}

const std::vector<TextField::Line>& TextField::lines() const {
    PangoLayout* l = layout();
    unsigned serial = pango().pango_context_get_serial(FontLibrary::context());
    // Besides the field's own changes, a change to the shared font context alters its serial and
    // makes the cached measurements stale. After one pass the list is never empty, as Pango gives
    // even empty text one line.
    if (!_lines.empty() && _linesSerial == serial) return _lines;
    _lines.clear();
    _linesSerial = serial;
    double inner = _width - 2 * GUTTER;
    PangoLayoutIter* it = pango().pango_layout_get_iter(l);
    do {
        PangoRectangle logical;
        pango().pango_layout_iter_get_line_extents(it, nullptr, &logical);
        int baseline = pango().pango_layout_iter_get_baseline(it);
        Line line;
        LineMetrics& m = line.metrics;
        m.width = static_cast<double>(logical.width) / PANGO_SCALE;
        m.height = static_cast<double>(logical.height) / PANGO_SCALE;
        // In doubles: without a usable font Pango reports extents near INT_MIN/MAX.
        m.ascent = (static_cast<double>(baseline) - logical.y) / PANGO_SCALE;
        m.descent = m.height - m.ascent;
        m.leading = 0;
        // Centred lines start on a whole pixel: 96 of room and a width of 41 give 27, not 27.5. A
        // line wider than the room starts at the left edge instead of a negative position.
        if (_format.align == TextAlign::CENTER)
            m.x = std::max(0.0, std::floor((inner - m.width) / 2));
        else if (_format.align == TextAlign::RIGHT)
            m.x = std::max(0.0, inner - m.width);
        line.top = static_cast<double>(logical.y) / PANGO_SCALE;
        line.baseline = static_cast<double>(baseline) / PANGO_SCALE;
        _lines.push_back(line);
    } while (pango().pango_layout_iter_next_line(it));
    pango().pango_layout_iter_free(it);
    return _lines;
}

int TextField::numLines() const {
    return static_cast<int>(lines().size());
}

LineMetrics TextField::lineMetrics(int line) const {
    const auto& ls = lines();
    // An index outside the text yields default metrics rather than an error.
    if (line < 0 || line >= static_cast<int>(ls.size())) return LineMetrics{};
    return ls[static_cast<size_t>(line)].metrics;
}

double TextField::textWidth() const {
    double w = 0;
    for (const Line& l : lines())
        w = std::max(w, l.metrics.width);
    return w;
}

double TextField::textHeight() const {
    double h = 0;
    for (const Line& l : lines())
        h += l.metrics.height;
    return h;
}

// Finds the first line, counted from 1, at which the end of the text is in view, by adding up
// heights from the last line upwards. Ten lines of height 20 in 60 of room show three, giving 8.
// The last line counts even if it is too tall, so the result never exceeds the number of lines.
int TextField::maxScrollV() const {
    const auto& ls = lines();
    double room = _height - 2 * GUTTER;
    int shown = 0;
    double used = 0;
    for (auto it = ls.rbegin(); it != ls.rend(); ++it) {
        used += it->metrics.height;
        if (shown > 0 && used > room) break;
        ++shown;
    }
    return static_cast<int>(ls.size()) - shown + 1;
}

void TextField::draw(cairo_t* cr, const ColorTransform* ct, double alphaFactor) const {
    if (_text.empty()) return;
    uint32_t argb = 0xFF000000u | (_format.color & 0xFFFFFFu);
    if (ct) argb = ct->apply(argb);
    // The colour transform can take the alpha to zero, so this test has to come after it.
    if ((argb >> 24) == 0 || alphaFactor <= 0) return;
    const auto& ls = lines();
    // The stored scroll position may be out of range after the text got shorter; it is limited
    // here, at use, and turned into a zero-based index.
    size_t first = static_cast<size_t>(std::clamp(_scrollV, 1, maxScrollV()) - 1);
    double shift = ls[first].top;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, _width, _height);
    cairo_clip(cr);
    setSource(cr, argb, std::min(1.0, alphaFactor));
    // Walks Pango's lines in step with the measured list, so i must advance for lines scrolled
    // past as well.
    PangoLayoutIter* it = pango().pango_layout_get_iter(layout());
    size_t i = 0;
    do {
        if (i >= first && i < ls.size()) {
            // Later lines start lower still, so the loop can stop; a line only partly inside is
            // cut by the clip rectangle.
            if (ls[i].top - shift >= _height) break;
            // Pango draws a line from the left end of its baseline, not from its top, and the
            // shift brings the first visible line to the top.
            cairo_move_to(cr, GUTTER + ls[i].metrics.x, GUTTER + ls[i].baseline - shift);
            pango().pango_cairo_show_layout_line(cr, pango().pango_layout_iter_get_line_readonly(it));
        }
        ++i;
    } while (pango().pango_layout_iter_next_line(it));
    pango().pango_layout_iter_free(it);
    cairo_restore(cr);
}

void TextField::draw(Bitmap& target, double px, double py, const ColorTransform* ct) const {
    cairo_surface_t* surface = target.writableSurface();
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, px, py);
    draw(cr, ct);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void TextField::paint(Bitmap& target, const Matrix& pm) {
    if (!visible || alpha <= 0) return;
    cairo_surface_t* surface = target.writableSurface();
    cairo_t* cr = cairo_create(surface);
    cairo_matrix_t parent, local, m;
    cairo_matrix_init(&parent, pm.a, pm.b, pm.c, pm.d, pm.tx, pm.ty);
    cairo_matrix_init(&local, scaleX, 0, 0, scaleY, x, y);
    // The field's own scale and position apply first, then the parent. With scale 2, x = 10 and a
    // parent offset of 5, field x = 3 lands on 3 * 2 + 10 + 5 = 21.
    cairo_matrix_multiply(&m, &local, &parent);
    cairo_set_matrix(cr, &m);
    // Keeps background and border edges hard. Cairo leaves text out of this setting.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    if (background) {
        setSource(cr, 0xFF000000u | backgroundColor, alpha);
        cairo_rectangle(cr, 0, 0, _width, _height);
        cairo_fill(cr);
    }
    if (border) {
        setSource(cr, 0xFF000000u | borderColor, alpha);
        cairo_set_line_width(cr, 1);
        // A stroke lies half on each side of its path, so the half-pixel inset puts the one-pixel
        // border wholly inside the field when unscaled.
        cairo_rectangle(cr, 0.5, 0.5, _width - 1, _height - 1);
        cairo_stroke(cr);
    }
    draw(cr, nullptr, alpha);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

// Returns true only if the text changed. Code 8 deletes the last character, 13 adds a line break
// in multiline fields, and other control codes and surrogates are ignored.
bool TextField::typeCharacter(int charCode) {
    if (!editable) return false;
    std::string before = _text;
    if (charCode == 8) {
        if (!_text.empty()) {
            size_t last = _text.size() - 1;
            // Steps back over continuation bytes to remove a whole character: from 61 C3 A9 it
            // erases from index 1 and leaves "a".
            while (last > 0 && continuation(_text[last]))
                --last;
            _text.erase(last);
        }
    } else if (charCode == 13) {
        // A maxLength of zero or less means no limit, and a line break counts towards it like any
        // other character.
        if (_multiline && (maxLength <= 0 || length() < maxLength)) _text += '\n';
    } else if (charCode >= 32 && charCode != 127 && charCode <= 0x10FFFF &&
               (charCode < 0xD800 || charCode > 0xDFFF)) {
        if (maxLength <= 0 || length() < maxLength) _text += encoded(static_cast<uint32_t>(charCode));
    }
    if (_text == before) return false;
    // The text was edited in place, so this call is what trims the bold run and marks the layout
    // stale. It runs before the callback, which therefore sees the field up to date.
    setText(_text);
    if (onChange) onChange();
    return true;
}

} // namespace platform
