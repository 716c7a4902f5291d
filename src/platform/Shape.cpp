/*
 * Records vector drawing as a list of fills, each holding its own path commands, and replays them
 * through cairo. Starting or ending a fill appends an entry to the shared list, and drawing calls
 * add commands to the last entry. Drawing walks the list in order, rebuilds each path under the
 * caller's matrix and paints it with a colour, a bitmap or a gradient ramp computed here. Masked
 * drawing instead takes the paths of all fills as one coverage shape and lets another bitmap show
 * through it.
 */
#include "platform/Shape.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace platform {

namespace {

// Field order matches cairo's xx, yx, xy, yy, x0, y0, so a point maps to x' = a*x + c*y + tx and
// y' = b*x + d*y + ty.
cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

void setQuality(cairo_t* cr) {
    cairo_set_antialias(cr, renderQuality() == Quality::LOW ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
}

// Exact x / 255 rounded to nearest for x in 0..65535.
inline uint32_t div255(uint32_t x) {
    // For 255 * 128 = 32640 the sum is 32768; adding its own high part, 128, gives 32896, and the
    // shift leaves 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Cairo's ARGB32 pixels hold colour already multiplied by alpha. Half-transparent red 0x80FF0000
// has a = 128, so red becomes div255(255 * 128) = 128 and the result is 0x80800000.
inline uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    return (a << 24) | (div255(((argb >> 16) & 0xFF) * a) << 16) | (div255(((argb >> 8) & 0xFF) * a) << 8) |
           div255((argb & 0xFF) * a);
}

} // namespace

void Shape::clear() {
    _fills.clear();
    _penX = _penY = _startX = _startY = 0;
}

// A path drawn before any fill was begun lands in a default NONE fill: draw() skips it, but a mask
// still counts it. The reference lasts only until the next fill is pushed, since the vector may
// move its elements.
Shape::Fill& Shape::current() {
    if (_fills.empty()) _fills.emplace_back();
    return _fills.back();
}

void Shape::beginFill(uint32_t rgb, double alpha) {
    Fill f;
    f.kind = FillKind::SOLID;
    // A high byte passed with the colour is dropped; opacity comes from alpha alone.
    f.rgb = rgb & 0xFFFFFF;
    f.alpha = std::clamp(alpha, 0.0, 1.0);
    _fills.push_back(std::move(f));
}

void Shape::beginBitmapFill(const BitmapPtr& bitmap, const Matrix& matrix, bool repeat, bool smooth) {
    Fill f;
    // A null bitmap turns the fill into NONE, so drawFill() never reaches through the null
    // pointer, while the path is still recorded.
    f.kind = bitmap ? FillKind::BITMAP : FillKind::NONE;
    f.bitmap = bitmap;
    f.bitmapMatrix = matrix;
    f.repeat = repeat;
    f.smooth = smooth;
    _fills.push_back(std::move(f));
}

void Shape::beginGradientFill(const Gradient& gradient) {
    Fill f;
    f.kind = FillKind::GRADIENT;
    f.gradient = gradient;
    // Sorts the fill's own copy, leaving the caller's gradient as it was. The sort is stable so
    // that stops sharing a ratio keep the order they were given in.
    std::stable_sort(f.gradient.stops.begin(), f.gradient.stops.end(),
                     [](const Gradient::Stop& p, const Gradient::Stop& q) { return p.ratio < q.ratio; });
    _fills.push_back(std::move(f));
}

void Shape::endFill() {
    // Pushes a NONE fill rather than closing anything, so later paths are kept but not painted. It
    // also makes empty() return false.
    _fills.emplace_back();
}

void Shape::moveTo(double x, double y) {
    current().path.push_back({Op::MOVE, x, y});
    _penX = _startX = x;
    _penY = _startY = y;
}

void Shape::lineTo(double x, double y) {
    current().path.push_back({Op::LINE, x, y});
    _penX = x;
    _penY = y;
}

void Shape::curveTo(double cx, double cy, double x, double y) {
    current().path.push_back({Op::CURVE, cx, cy, x, y});
    _penX = x;
    _penY = y;
}

void Shape::drawRect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    lineTo(x, y);
    current().path.push_back({Op::CLOSE});
}

void Shape::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // Radii stop at half the sides so that opposite corners can meet but not overlap. A 100 by 20
    // rectangle with a 30 by 30 corner ellipse gets rx = 15 and ry = 10. A zero radius means plain
    // corners.
    double rx = std::min(std::fabs(ew) / 2, std::fabs(w) / 2);
    double ry = std::min(std::fabs(eh) / 2, std::fabs(h) / 2);
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, w, h);
        return;
    }
    // Each quarter is two quadratic pieces, close enough to the ellipse at
    // these sizes and exactly symmetric.
    const double k = std::tan(M_PI / 8), s = std::sin(M_PI / 4);
    // Takes the corner's centre and the direction (sx, sy) from it to the corner. The curve starts
    // at the pen, so the line before must end at the matching tangent point. With radii 10, centre
    // (0, 0) and direction (1, -1) it runs from (0, -10) through (7.07, -7.07) to (10, 0), with
    // control points (4.14, -10) and (10, -4.14), where the tangents of each half meet.
    auto corner = [&](double cx, double cy, double sx, double sy, bool startsHorizontal) {
        // Quarter from the horizontal tangent point to the vertical one (or back).
        double ax = cx, ay = cy + sy * ry, bx = cx + sx * rx, by = cy;
        double mx = cx + sx * rx * s, my = cy + sy * ry * s;
        if (startsHorizontal) {
            curveTo(ax + sx * rx * k, ay, mx, my);
            curveTo(bx, by + sy * ry * k, bx, by);
        } else {
            curveTo(bx, by + sy * ry * k, mx, my);
            curveTo(ax + sx * rx * k, ay, ax, ay);
        }
    };
    // Goes round from the top edge to the right, bottom and left. The last argument alternates
    // because corners are entered in turn from a horizontal and a vertical edge.
    moveTo(x + rx, y);
    lineTo(x + w - rx, y);
    corner(x + w - rx, y + ry, 1, -1, true);
    lineTo(x + w, y + h - ry);
    corner(x + w - rx, y + h - ry, 1, 1, false);
    lineTo(x + rx, y + h);
    corner(x + rx, y + h - ry, -1, 1, true);
    lineTo(x, y + ry);
    corner(x + rx, y + ry, -1, -1, false);
    current().path.push_back({Op::CLOSE});
}

void Shape::drawEllipse(double x, double y, double w, double h) {
    // Corners as large as the whole box give radii of half its sides, so the straight edges shrink
    // to nothing. A box with no width or height becomes a plain rectangle path.
    drawRoundRect(x, y, w, h, w, h);
}

void Shape::drawCircle(double x, double y, double r) {
    drawEllipse(x - r, y - r, 2 * r, 2 * r);
}

void Shape::drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3) {
    moveTo(x1, y1);
    lineTo(x2, y2);
    lineTo(x3, y3);
    lineTo(x1, y1);
    current().path.push_back({Op::CLOSE});
}

void Shape::appendPath(cairo_t* cr, const Fill& fill) const {
    double px = 0, py = 0;
    bool open = false;
    for (const Command& c : fill.path) {
        switch (c.op) {
        case Op::MOVE:
            cairo_move_to(cr, c.x1, c.y1);
            px = c.x1;
            py = c.y1;
            open = true;
            break;
        case Op::LINE:
            // A path that begins with a line instead of a move starts at the origin, which is also
            // where px and py begin.
            if (!open) cairo_move_to(cr, 0, 0);
            open = true;
            cairo_line_to(cr, c.x1, c.y1);
            px = c.x1;
            py = c.y1;
            break;
        case Op::CURVE: {
            if (!open) cairo_move_to(cr, 0, 0);
            open = true;
            // The quadratic as the cubic with control points 2/3 of the way.
            double c1x = px + 2.0 / 3 * (c.x1 - px), c1y = py + 2.0 / 3 * (c.y1 - py);
            double c2x = c.x2 + 2.0 / 3 * (c.x1 - c.x2), c2y = c.y2 + 2.0 / 3 * (c.y1 - c.y2);
            // From (0, 0) with control (30, 0) to (30, 30), the cubic's control points come out as
            // (20, 0) and (30, 10).
            cairo_curve_to(cr, c1x, c1y, c2x, c2y, c.x2, c.y2);
            px = c.x2;
            py = c.y2;
            break;
        }
        case Op::CLOSE:
            cairo_close_path(cr);
            open = false;
            break;
        }
    }
}

// NONE fills are included too. Everything becomes one path, so the even-odd count in drawMasked()
// runs across fills, unlike in draw(), where each fill is counted by itself.
void Shape::appendPath(cairo_t* cr) const {
    for (const Fill& f : _fills)
        appendPath(cr, f);
}

void Shape::drawFill(cairo_t* cr, Bitmap& target, const Matrix& matrix, const Fill& fill) const {
    cairo_save(cr);
    cairo_matrix_t cm = toCairo(matrix);
    // The matrix must be set before the path is added: cairo transforms points as they arrive, so
    // later matrix changes leave the path where it is. The gradient case relies on this.
    cairo_transform(cr, &cm);
    cairo_new_path(cr);
    appendPath(cr, fill);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    switch (fill.kind) {
    case FillKind::NONE:
        break;
    case FillKind::SOLID:
        cairo_set_source_rgba(cr, ((fill.rgb >> 16) & 0xFF) / 255.0, ((fill.rgb >> 8) & 0xFF) / 255.0,
                              (fill.rgb & 0xFF) / 255.0, fill.alpha);
        cairo_fill(cr);
        break;
    case FillKind::BITMAP: {
        cairo_surface_flush(fill.bitmap->surface());
        cairo_pattern_t* p = cairo_pattern_create_for_surface(fill.bitmap->surface());
        cairo_matrix_t bm = toCairo(fill.bitmapMatrix);
        // A pattern matrix maps from shape space to bitmap pixels, the reverse of the placement
        // matrix. Placed at scale 2 and offset 10, shape x = 14 reads bitmap x = 2. A matrix that
        // cannot be inverted paints nothing.
        if (cairo_matrix_invert(&bm) == CAIRO_STATUS_SUCCESS) {
            cairo_pattern_set_matrix(p, &bm);
            cairo_pattern_set_extend(p, fill.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
            cairo_pattern_set_filter(p, fill.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
            cairo_set_source(cr, p);
            cairo_fill(cr);
        }
        cairo_pattern_destroy(p);
        break;
    }
    case FillKind::GRADIENT: {
        // cairo blends gradient stops in encoded values; the ramp is ours,
        // painted per pixel over the path's extent and used as the source.
        double x1, y1, x2, y2;
        // With the identity matrix the extents come back in target pixels, and the ramp set as
        // source below lines up with them one to one.
        cairo_identity_matrix(cr);
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
        IntRect area{static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)), 0, 0};
        // Rounds outwards to whole pixels: extents from 2.3 to 5.1 start at 2 and get width 6 - 2
        // = 4. Cutting to the target then bounds the size of the ramp.
        area.width = static_cast<int>(std::ceil(x2)) - area.x;
        area.height = static_cast<int>(std::ceil(y2)) - area.y;
        area = area.intersect(target.rect());
        // Leaves only the switch, so the path reset and cairo_restore() at the end still run.
        if (area.empty()) break;
        cairo_matrix_t inv = cm;
        if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) break;
        cairo_surface_t* ramp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width, area.height);
        auto* data = cairo_image_surface_get_data(ramp);
        const int stride = cairo_image_surface_get_stride(ramp);
        for (int y = 0; y < area.height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < area.width; ++x) {
                // Samples at the pixel's centre, taken back into shape space, where the gradient
                // is defined.
                double sx = area.x + x + 0.5, sy = area.y + y + 0.5;
                cairo_matrix_transform_point(&inv, &sx, &sy);
                row[x] = premultiply(fill.gradient.colorAtPoint(sx, sy));
            }
        }
        // Tells cairo that the pixels were written behind its back.
        cairo_surface_mark_dirty(ramp);
        cairo_set_source_surface(cr, ramp, area.x, area.y);
        // Has to follow the call that sets the source, because that call creates the pattern the
        // filter belongs to.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_fill(cr);
        cairo_surface_destroy(ramp);
        break;
    }
    }
    // The current path is not part of what cairo_save() keeps, so a case that left without filling
    // would otherwise pass its path on to the next fill.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void Shape::draw(Bitmap& target, const Matrix& matrix, const IntRect* clip) const {
    if (target.width() <= 0 || target.height() <= 0) return;
    cairo_surface_t* surface = target.writableSurface();
    cairo_surface_flush(surface);
    cairo_t* cr = cairo_create(surface);
    setQuality(cr);
    if (clip) {
        IntRect c = clip->intersect(target.rect());
        // No transform is set on the context yet, so the clip is in target pixels, whatever the
        // drawing matrix.
        cairo_rectangle(cr, c.x, c.y, c.width, c.height);
        cairo_clip(cr);
    }
    // Fills are painted in the order they were begun, later ones over earlier ones.
    for (const Fill& f : _fills)
        if (f.kind != FillKind::NONE && !f.path.empty()) drawFill(cr, target, matrix, f);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void drawMasked(Bitmap& target, const Bitmap& src, const Matrix& srcMatrix, const Shape& mask,
                const Matrix& maskMatrix, bool smoothing) {
    if (target.width() <= 0 || target.height() <= 0 || src.width() <= 0 || src.height() <= 0) return;
    // The pattern maps target pixels back into the source.
    cairo_matrix_t check = toCairo(srcMatrix);
    // Tests the matrix and also leaves its inverse in place for the pattern further down.
    if (cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS) return;
    // The mask's coverage in an alpha surface the size of the target.
    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, target.width(), target.height());
    cairo_t* mc = cairo_create(coverage);
    setQuality(mc);
    cairo_matrix_t mm = toCairo(maskMatrix);
    cairo_transform(mc, &mm);
    mask.appendPath(mc);
    cairo_set_fill_rule(mc, CAIRO_FILL_RULE_EVEN_ODD);
    // Opaque paint for every fill: the mask's own colours, alphas and bitmaps play no part, only
    // its outline.
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);

    cairo_surface_flush(src.surface());
    cairo_surface_t* surface = target.writableSurface();
    cairo_surface_flush(surface);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(src.surface());
    cairo_pattern_set_matrix(p, &check);
    cairo_pattern_set_filter(p, smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, p);
    // The context is still untransformed, so coverage and target pixels coincide. Outside the
    // source's edges the pattern is transparent and the target stays as it was.
    cairo_mask_surface(cr, coverage, 0, 0);
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    cairo_surface_destroy(coverage);
    cairo_surface_flush(surface);
}

} // namespace platform
