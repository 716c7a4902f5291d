/*
 * Draws filled paths, gradients, masks and a glow into small bitmaps and checks chosen pixels,
 * mostly in transparent ones, so untouched pixels read as 0. Each test builds its own bitmaps and
 * shares no state with the others. Exact comparisons are used where coverage is full or absent,
 * and tolerances where rounding or partial coverage enters. The gradient tests either ask a
 * Gradient for colours directly or go through a Shape's gradient fill.
 */
#include "platform/Shape.h"
#include "platform/GlowFilter.h"
#include "platform/Gradient.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace platform;

namespace {

int channel(uint32_t c, int shift) {
    // The result is signed, so the subtraction in near() can go below zero before std::abs.
    return static_cast<int>((c >> shift) & 0xFF);
}

// Channel by channel within the tolerance.
::testing::AssertionResult near(uint32_t got, uint32_t want, int tolerance = 2) {
    // Channels are compared one at a time because a difference of the packed values would let a
    // high channel swamp the rest. A half alpha is 127.5 of 255, so 0x7F and 0x80 both pass
    // against 0x80.
    for (int s : {24, 16, 8, 0})
        if (std::abs(channel(got, s) - channel(want, s)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << got << " vs 0x" << want;
    return ::testing::AssertionSuccess();
}

Gradient ramp(Gradient::Type type, std::vector<Gradient::Stop> stops, double w, double h,
              double rotation = 0) {
    Gradient g;
    g.type = type;
    g.stops = std::move(stops);
    // Stops are colour, alpha and ratio, with ratios from 0 to 255 along the box; rotation is in
    // radians.
    g.box = Gradient::makeBox(w, h, rotation);
    return g;
}

} // namespace

TEST(Shape, SolidRectangleCoversWholePixelsOnly) {
    auto b = Bitmap::create(10, 10, true, 0);
    Shape s;
    s.beginFill(0x336699, 0.5);
    // Covers x 2 to 5 and y 3 to 7, so the clear pixels checked below are the first ones past the
    // left, right and bottom edges.
    s.drawRect(2, 3, 4, 5);
    s.draw(*b);
    EXPECT_TRUE(near(b->getPixel32(2, 3), 0x80336699));
    EXPECT_TRUE(near(b->getPixel32(5, 7), 0x80336699));
    EXPECT_EQ(b->getPixel32(1, 3), 0u);
    EXPECT_EQ(b->getPixel32(6, 3), 0u);
    EXPECT_EQ(b->getPixel32(2, 8), 0u);
}

TEST(Shape, SquareWithCornersOfItsSideIsTheCircle) {
    auto a = Bitmap::create(20, 20, true, 0);
    auto c = Bitmap::create(20, 20, true, 0);
    Shape rr, circle;
    rr.beginFill(0xFFFFFF);
    // The last two arguments are corner diameters: 20 gives a radius of 10, so the four corners
    // meet and no straight edge is left.
    rr.drawRoundRect(0, 0, 20, 20, 20, 20);
    rr.draw(*a);
    circle.beginFill(0xFFFFFF);
    circle.drawCircle(10, 10, 10);
    circle.draw(*c);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(a->getPixel32(x, y), c->getPixel32(x, y)) << x << "," << y;
    // These two pixels rule out a match between two blank or two completely filled bitmaps.
    EXPECT_EQ(a->getPixel32(0, 0), 0u);
    EXPECT_EQ(a->getPixel32(10, 10), 0xFFFFFFFFu);
}

TEST(Shape, RoundedCornersLeaveTheCornersClear) {
    auto b = Bitmap::create(30, 20, true, 0);
    Shape s;
    s.beginFill(0x00FF00);
    s.drawRoundRect(0, 0, 30, 20, 10, 10);
    s.draw(*b);
    EXPECT_EQ(b->getPixel32(0, 0), 0u);
    EXPECT_EQ(b->getPixel32(29, 19), 0u);
    // With a corner radius of 5, the top edge is straight from x 5 to 25, so this pixel is fully
    // covered and needs no tolerance.
    EXPECT_EQ(b->getPixel32(15, 0), 0xFF00FF00u);
    EXPECT_EQ(b->getPixel32(0, 10), 0xFF00FF00u);
}

TEST(Shape, TriangleAndCurvePathsFillEvenOdd) {
    auto b = Bitmap::create(20, 20, true, 0);
    Shape s;
    s.beginFill(0xFF0000);
    s.drawTriangle(0, 0, 20, 0, 0, 20);
    s.draw(*b);
    EXPECT_EQ(b->getPixel32(2, 2), 0xFFFF0000u);
    // The slanted edge is x + y = 20; 17 + 17 lies well past it.
    EXPECT_EQ(b->getPixel32(17, 17), 0u);

    // Two nested squares in one fill leave a hole.
    auto h = Bitmap::create(20, 20, true, 0);
    Shape ring;
    ring.beginFill(0x0000FF);
    ring.drawRect(0, 0, 20, 20);
    ring.drawRect(5, 5, 10, 10);
    ring.draw(*h);
    EXPECT_EQ(h->getPixel32(2, 2), 0xFF0000FFu);
    EXPECT_EQ(h->getPixel32(10, 10), 0u);

    // A quadratic bulge: the control point pulls the edge past the chord.
    auto q = Bitmap::create(20, 20, true, 0);
    Shape curve;
    curve.beginFill(0xFFFFFF);
    curve.moveTo(0, 10);
    curve.curveTo(10, -10, 20, 10);
    curve.lineTo(0, 10);
    curve.draw(*q);
    // The curve's midpoint is a quarter of each end plus half the control point: 2.5 - 5 + 2.5 =
    // 0. The fill at x 10 thus spans y 0 to 10.
    EXPECT_EQ(q->getPixel32(10, 5), 0xFFFFFFFFu);
    EXPECT_EQ(q->getPixel32(10, 12), 0u);
}

TEST(Shape, BitmapFillTilesThroughItsMatrix) {
    auto tile = Bitmap::create(2, 1, true, 0);
    tile->setPixel32(0, 0, 0xFFFF0000);
    tile->setPixel32(1, 0, 0xFF0000FF);
    auto b = Bitmap::create(6, 2, true, 0);
    Shape s;
    Matrix m;
    // Column x reads tile column x - 1, wrapped to 0 or 1: x 0 gives -1, which wraps to 1 (blue),
    // x 1 gives 0 (red), and x 4 gives 3, again blue.
    m.translate(1, 0);
    s.beginBitmapFill(tile, m);
    s.drawRect(0, 0, 6, 2);
    s.draw(*b);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(b->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(4, 0), 0xFF0000FFu);
}

TEST(Shape, ClipRectangleAndMatrixApply) {
    auto b = Bitmap::create(10, 10, true, 0);
    Shape s;
    s.beginFill(0xFFFFFF);
    s.drawRect(0, 0, 4, 4);
    Matrix m;
    m.scale(2, 2);
    // The clip is in target pixels, not scaled by the matrix. The square grows to 8 by 8, the clip
    // cuts it at x 5, and its own edge ends it at y 8.
    IntRect clip{0, 0, 5, 10};
    s.draw(*b, m, &clip);
    EXPECT_EQ(b->getPixel32(4, 7), 0xFFFFFFFFu);
    EXPECT_EQ(b->getPixel32(5, 0), 0u);
    EXPECT_EQ(b->getPixel32(4, 8), 0u);
}

TEST(Gradient, LinearBlendsInLinearLight) {
    Gradient g = ramp(Gradient::Type::LINEAR, {{0xFF0000, 1, 0}, {0x0000FF, 1, 255}}, 100, 10);
    EXPECT_EQ(g.colorAt(0), 0xFFFF0000u);
    EXPECT_EQ(g.colorAt(1), 0xFF0000FFu);
    // Half way in linear light is 0.5 of each, encoded 188, not the 127 or
    // 128 of a blend of the encoded values.
    uint32_t mid = g.colorAt(0.5);
    EXPECT_NEAR(channel(mid, 16), 188, 1);
    EXPECT_NEAR(channel(mid, 0), 188, 1);
    EXPECT_EQ(channel(mid, 8), 0);
}

TEST(Gradient, RatiosAlphasAndPadSpread) {
    // Red held until ratio 64, then to green at 192, green past it.
    Gradient g = ramp(Gradient::Type::LINEAR, {{0xFF0000, 1, 64}, {0x00FF00, 0, 192}}, 256, 1);
    EXPECT_EQ(g.colorAt(0.1), 0xFFFF0000u);
    // A fully transparent stop keeps its colour here, so the green stays in the low bits with
    // alpha 0.
    EXPECT_EQ(g.colorAt(0.9), 0x0000FF00u);
    EXPECT_EQ(g.colorAtPoint(-50, 0), 0xFFFF0000u);
    EXPECT_EQ(g.colorAtPoint(400, 0), 0x0000FF00u);
    // Position 0.5 is ratio 127.5, which lies (127.5 - 64) / 128, about 0.496, of the way between
    // the stops, so alpha is about 128.5.
    EXPECT_NEAR(channel(g.colorAt(0.5), 24), 128, 1);
}

TEST(Gradient, RotatedBoxRunsTopToBottom) {
    auto b = Bitmap::create(8, 16, true, 0);
    Shape s;
    s.beginGradientFill(
        ramp(Gradient::Type::LINEAR, {{0xFF0000, 1, 0}, {0x0000FF, 1, 255}}, 8, 16, std::numbers::pi / 2));
    s.drawRect(0, 0, 8, 16);
    s.draw(*b);
    for (int x = 0; x < 8; ++x) {
        // The end rows are sampled a little inside the ramp, so they are close to the pure stop
        // colours without reaching them.
        EXPECT_GT(channel(b->getPixel32(x, 0), 16), 240);
        EXPECT_GT(channel(b->getPixel32(x, 15), 0), 240);
        EXPECT_EQ(b->getPixel32(x, 7), b->getPixel32(0, 7));
    }
}

TEST(Gradient, RadialFromCentreToTheBoxEdge) {
    auto b = Bitmap::create(50, 50, true, 0);
    Shape s;
    s.beginGradientFill(ramp(Gradient::Type::RADIAL, {{0xFFFFFF, 0.5, 0}, {0xFFFFFF, 0, 255}}, 50, 50));
    s.drawCircle(25, 25, 25);
    s.draw(*b);
    EXPECT_NEAR(channel(b->getPixel32(25, 25), 24), 127, 3);
    // This pixel's centre is about 24.5 from the middle of a radius of 25, which leaves about 2 %
    // of the half alpha.
    EXPECT_LE(channel(b->getPixel32(25, 0), 24), 3);
    EXPECT_EQ(b->getPixel32(0, 0), 0u);
    // Halfway out: half of the half alpha.
    EXPECT_NEAR(channel(b->getPixel32(37, 25), 24), 64, 4);
}

TEST(Shape, MaskLimitsADrawToTheMaskFill) {
    auto src = Bitmap::create(10, 10, true, 0xFFFF0000);
    auto b = Bitmap::create(10, 10, true, 0);
    Shape mask;
    // Black at full alpha still lets the source through unchanged: the mask's coverage counts, not
    // its colour.
    mask.beginFill(0);
    mask.drawRect(0, 0, 5, 10);
    drawMasked(*b, *src, Matrix{}, mask);
    EXPECT_EQ(b->getPixel32(2, 5), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(7, 5), 0u);
}

TEST(GlowFilter, OuterGlowSurroundsTheSourceAndKeepsIt) {
    auto src = Bitmap::create(10, 10, true, 0);
    src->fillRect({4, 4, 2, 2}, 0xFFFFFFFF);
    auto out = Bitmap::create(10, 10, true, 0);
    GlowFilter glow(0x00FF00, 1, 4, 4, 2, 1);
    glow.apply(*src, src->rect(), *out, 0, 0);
    EXPECT_EQ(out->getPixel32(4, 4), 0xFFFFFFFFu);
    // The pixel just left of the 2 by 2 source square, which fills columns and rows 4 and 5.
    uint32_t ring = out->getPixel32(3, 4);
    EXPECT_GT(channel(ring, 24), 0);
    // The colour stays the exact glow colour although its alpha may be partial.
    EXPECT_EQ(ring & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(out->getPixel32(0, 0), 0u);
}
