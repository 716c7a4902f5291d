#pragma once

#include "platform/Bitmap.h"
#include "platform/Gradient.h"
#include "platform/IntRect.h"
#include "platform/Matrix.h"

#include <cstdint>
#include <memory>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform {

// A vector drawing: filled paths in shape space, drawn into bitmaps through a
// matrix. Each begin...Fill starts a new fill; the paths drawn until the next
// one are filled with it, even-odd, and an open path is closed for the fill.
// Edges are smoothed unless the rendering quality is LOW.
class Shape {
public:
    void clear();

    // Colour 0xRRGGBB, alpha 0..1.
    void beginFill(uint32_t rgb, double alpha = 1);
    // The bitmap's pixels placed through the matrix; repeat tiles it.
    void beginBitmapFill(const BitmapPtr& bitmap, const Matrix& matrix = {}, bool repeat = true,
                         bool smooth = false);
    void beginGradientFill(const Gradient& gradient);
    void endFill();

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Quadratic curve through the control point.
    void curveTo(double controlX, double controlY, double x, double y);
    void drawRect(double x, double y, double width, double height);
    // Corners are quarter ellipses ellipseWidth wide and ellipseHeight high
    // (radii of half those), cut to half the rectangle's sides.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3);

    // Composites the fills over the target through the matrix, limited to the
    // clip rectangle when given.
    void draw(Bitmap& target, const Matrix& matrix = {}, const IntRect* clip = nullptr) const;
    // Adds the paths (all fills together) to a cairo context in its user space.
    void appendPath(cairo_t* cr) const;
    bool empty() const { return _fills.empty(); }

private:
    enum class FillKind { NONE, SOLID, BITMAP, GRADIENT };
    enum class Op { MOVE, LINE, CURVE, CLOSE };
    struct Command {
        Op op;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    struct Fill {
        FillKind kind = FillKind::NONE;
        uint32_t rgb = 0;
        double alpha = 1;
        BitmapPtr bitmap;
        Matrix bitmapMatrix;
        bool repeat = true;
        bool smooth = false;
        Gradient gradient;
        std::vector<Command> path;
    };
    Fill& current();
    void appendPath(cairo_t* cr, const Fill& fill) const;
    void drawFill(cairo_t* cr, Bitmap& target, const Matrix& matrix, const Fill& fill) const;

    std::vector<Fill> _fills;
    double _penX = 0, _penY = 0;
    double _startX = 0, _startY = 0;
};

// Draws src through srcMatrix into target, only where the mask's fills
// (through maskMatrix) cover; partial coverage at the mask's smoothed edges
// gives partial opacity.
void drawMasked(Bitmap& target, const Bitmap& src, const Matrix& srcMatrix, const Shape& mask,
                const Matrix& maskMatrix = {}, bool smoothing = false);

} // namespace platform
