/*
 * Wraps cairo and pango so that pictures can be painted with shapes, pixel images and text, then
 * read back as an Image. Fonts::load must run before any text is measured or drawn, because it
 * builds the font map that every layout here uses. The text methods share makeLayout, so measured
 * and drawn sizes follow the same font settings. Drawing gathers on the canvas's surface until
 * image() copies it out with straight alpha.
 */
#include "Draw.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cmath>

namespace art {

namespace {
PangoFontMap* gFontMap = nullptr;
}

bool Fonts::load(const std::string& displayFile, const std::string& textFile, const std::string& boldFile) {
    // A fresh configuration knows no system fonts, so only the three files added below can be
    // found. The font map keeps its own reference, which is why the configuration can be released
    // at the end.
    FcConfig* config = FcConfigCreate();
    bool ok = true;
    // The call stands before `&& ok`, so the remaining files are still added after one fails; the
    // result is true only if all three loaded.
    for (const std::string* f : {&displayFile, &textFile, &boldFile})
        ok = FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(f->c_str())) && ok;
    gFontMap = pango_cairo_font_map_new();
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(gFontMap), config);
    FcConfigDestroy(config);
    return ok;
}

// Blends each of the four channels, alpha included, from a at t = 0 to b at t = 1, with t clamped.
// The 0.5 rounds to nearest: halfway from 0 to 255 is 127.5, which becomes 128.
uint32_t mix(uint32_t a, uint32_t b, double t) {
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    uint32_t out = 0;
    for (int s = 0; s < 32; s += 8) {
        double va = (a >> s) & 255, vb = (b >> s) & 255;
        out |= uint32_t(va + (vb - va) * t + 0.5) << s;
    }
    return out;
}

Canvas::Canvas(int w, int h) : _w(w), _h(h) {
    _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    _cr = cairo_create(_surface);
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

Image Canvas::image() {
    return fromSurface(_surface);
}

// Cairo takes straight colour here and premultiplies by itself, so the channels are only scaled to
// 0..1.
void Canvas::setColor(uint32_t c) {
    cairo_set_source_rgba(_cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0,
                          (c >> 24) / 255.0);
}

void Canvas::fillRect(double x, double y, double w, double h, uint32_t c) {
    setColor(c);
    cairo_rectangle(_cr, x, y, w, h);
    cairo_fill(_cr);
}

// Only builds the path; the caller fills or strokes it. The new sub-path keeps cairo from drawing
// a line from the previous point to the first arc, and the straight sides are the lines cairo adds
// between arcs. r should be at most half the shorter side.
void Canvas::roundRect(double x, double y, double w, double h, double r) {
    cairo_new_sub_path(_cr);
    cairo_arc(_cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(_cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(_cr);
}

void Canvas::blit(const Image& img, double x, double y, int scale) {
    Image big = scale == 1 ? img : img.scaled(scale);
    cairo_surface_t* s = toSurface(big);
    cairo_save(_cr);
    cairo_set_source_surface(_cr, s, x, y);
    // The filter belongs to the current source pattern, so it has to be set after the source. The
    // restore then brings back the earlier source and lets go of the temporary surface.
    cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_NEAREST);
    cairo_paint(_cr);
    cairo_restore(_cr);
    cairo_surface_destroy(s);
}

// Builds the layout for all text methods; the caller owns it and must unref it. The width is in
// pixels, and words too long for a line are broken between characters.
static PangoLayout* makeLayout(cairo_t* cr, const std::string& s, double width, const TextStyle& st) {
    PangoContext* ctx = pango_font_map_create_context(gFontMap);
    pango_cairo_update_context(cr, ctx);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_SLIGHT);
    pango_cairo_context_set_font_options(ctx, fo);
    cairo_font_options_destroy(fo);
    PangoLayout* layout = pango_layout_new(ctx);
    g_object_unref(ctx);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, st.family.c_str());
    // An absolute size is in device units, so px means pixels whatever the resolution; pango
    // counts in units of 1 / PANGO_SCALE.
    pango_font_description_set_absolute_size(fd, st.px * PANGO_SCALE);
    pango_font_description_set_weight(fd, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_width(layout, int(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, st.align == Align::CENTER  ? PANGO_ALIGN_CENTER
                                       : st.align == Align::RIGHT ? PANGO_ALIGN_RIGHT
                                                                  : PANGO_ALIGN_LEFT);
    pango_layout_set_text(layout, s.c_str(), -1);
    return layout;
}

double Canvas::textHeight(const std::string& s, double width, const TextStyle& st) {
    PangoLayout* layout = makeLayout(_cr, s, width, st);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    return h;
}

double Canvas::textWidth(const std::string& s, const TextStyle& st) {
    PangoLayout* layout = makeLayout(_cr, s, -1, st);
    // Pango's value for no width limit is a plain -1, but makeLayout has multiplied the one passed
    // to it by PANGO_SCALE, so it is set again unscaled.
    pango_layout_set_width(layout, -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    return w;
}

void Canvas::textPath(const std::string& s, double x, double y, double width, const TextStyle& st) {
    PangoLayout* layout = makeLayout(_cr, s, width, st);
    cairo_move_to(_cr, x, y);
    pango_cairo_layout_path(_cr, layout);
    g_object_unref(layout);
}

double Canvas::text(const std::string& s, double x, double y, double width, const TextStyle& st) {
    PangoLayout* layout = makeLayout(_cr, s, width, st);
    // The rim goes first so that the shadow and the letters cover its inner half. A stroke is
    // centred on its path, hence the doubling: an outlineWidth of 2 strokes 4 pixels, 2 of them
    // outside the letter.
    if (st.outline) {
        cairo_move_to(_cr, x, y);
        pango_cairo_layout_path(_cr, layout);
        setColor(st.outline);
        cairo_set_line_width(_cr, st.outlineWidth * 2);
        cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(_cr);
    }
    if (st.shadow) {
        setColor(st.shadow);
        cairo_move_to(_cr, x + 1, y + 1);
        pango_cairo_show_layout(_cr, layout);
    }
    setColor(st.color);
    cairo_move_to(_cr, x, y);
    pango_cairo_show_layout(_cr, layout);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    return h;
}

} // namespace art
