/*
 * Exercises bitmaps, colour transforms, matrices and integer rectangles by building small pictures
 * with known colours, applying one operation and comparing pixels read back with values worked out
 * by hand or by a second route. Pictures coded by position carry most of the copy and draw checks,
 * since the colour found at a target pixel tells which source pixel it came from. The early tests
 * pin down plain pixel rules: clipping, rounding, opacity and blending. The later ones check that
 * sharing, delayed fills, cached derivations and released memory stay invisible to callers, by
 * running many operations over many kinds of bitmap and comparing with a plain counterpart.
 * Colours go in and out as unpremultiplied ARGB, while the raw bytes are premultiplied, so exact
 * comparisons mostly use opaque or clear colours.
 */
#include "platform/Bitmap.h"
#include "platform/Shape.h"
#include "platform/TextField.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A 2x2 source: red, green / blue, half-transparent white.
BitmapPtr quad() {
    auto b = Bitmap::create(2, 2, true, 0);
    b->setPixel32(0, 0, 0xFFFF0000);
    b->setPixel32(1, 0, 0xFF00FF00);
    b->setPixel32(0, 1, 0xFF0000FF);
    b->setPixel32(1, 1, 0x80FFFFFF);
    return b;
}

// Distinct opaque colour per pixel, so any misplaced pixel shows.
BitmapPtr numbered(int w, int h, bool transparent = true) {
    auto b = Bitmap::create(w, h, transparent, 0);
    // Column and row take the high digit of red and green, so pixel (2, 1) is 0xFF201007. Keep the
    // sides at 16 or less: row 16 would carry into red and column 16 would repeat column 0. The
    // constant blue of 7 tells pixel (0, 0) from plain opaque black.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->setPixel32(x, y, 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 7);
    return b;
}

// The colour numbered() puts at (x, y); the two formulas must stay equal. The result is opaque, so
// it survives premultiplied storage unchanged and can be compared exactly.
uint32_t px(int x, int y) {
    return 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 7;
}

} // namespace

TEST(Bitmap, PixelsRoundTripUnpremultiplied) {
    auto b = Bitmap::create(3, 1, true, 0);
    // An opaque colour, a clear one, a half-clear one whose channels have to be scaled, and opaque
    // black, which must not be confused with clear.
    const uint32_t cases[] = {0xFF123456, 0x00000000, 0x80FF8000, 0xFF000000};
    for (uint32_t c : cases) {
        b->setPixel32(1, 0, c);
        uint32_t got = b->getPixel32(1, 0);
        // Alpha must come back exactly, but colour may be off by one because it is scaled by alpha
        // and back. At alpha 128 a channel of 128 is stored as 64, and 64 * 255 / 128 is 127.5,
        // which lands on 127 or 128.
        EXPECT_EQ(got >> 24, c >> 24);
        for (int s = 0; s < 24; s += 8)
            EXPECT_NEAR(int((got >> s) & 0xFF), int((c >> s) & 0xFF), 1) << std::hex << c;
    }
    // The first column on either side of a width of 3: reads outside give clear instead of
    // touching memory.
    EXPECT_EQ(b->getPixel32(-1, 0), 0u);
    EXPECT_EQ(b->getPixel32(3, 0), 0u);
    b->setPixel32(5, 5, 0xFFFFFFFF); // ignored, no crash
}

TEST(Bitmap, OpaqueBitmapKeepsFullAlpha) {
    // The colour is passed with alpha 0, and the opaque bitmap has to raise it to 0xFF itself,
    // here and in the writes that follow.
    auto o = Bitmap::create(4, 4, false, 0x00112233);
    EXPECT_EQ(o->getPixel32(0, 0), 0xFF112233u);
    o->setPixel32(1, 1, 0x10ABCDEF);
    EXPECT_EQ(o->getPixel32(1, 1), 0xFFABCDEFu);
    o->fillRect({2, 2, 2, 2}, 0x00FF0000);
    EXPECT_EQ(o->getPixel32(3, 3), 0xFFFF0000u);
    // Replacing copy from a transparent source keeps the colour, drops alpha.
    o->copyPixels(*quad(), {0, 0, 2, 2}, 0, 0, false);
    // Pixel (1, 1) now holds the half-transparent white of quad(). Blue near 0xFF shows that the
    // colour was unpremultiplied before alpha was dropped; copying the stored value would have
    // left about 0x80.
    EXPECT_EQ(o->getPixel32(1, 1) >> 24, 0xFFu);
    EXPECT_NEAR(int(o->getPixel32(1, 1) & 0xFF), 0xFF, 1);
    ColorTransform ct;
    // On a transparent bitmap this multiplier would clear the pixels. Here the red copied to (0,
    // 0) has to stay both opaque and red.
    ct.alphaMultiplier = 0;
    o->colorTransform(o->rect(), ct);
    EXPECT_EQ(o->getPixel32(0, 0), 0xFFFF0000u);
    // Merging over an opaque background stays opaque.
    auto t = Bitmap::create(1, 1, true, 0x80FFFFFF);
    o->copyPixels(*t, t->rect(), 3, 0, true);
    EXPECT_EQ(o->getPixel32(3, 0) >> 24, 0xFFu);
}

TEST(Bitmap, FillRectReplacesAndClips) {
    auto b = Bitmap::create(4, 4, true, 0xFF0000FF);
    // The rectangle spans -2 to 1 on both axes, so four pixels are left after clipping. Alpha 0x40
    // afterwards proves replacement, as blending over the opaque blue would have given 0xFF.
    b->fillRect({-2, -2, 4, 4}, 0x40FF0000);
    EXPECT_EQ(b->getPixel32(0, 0) >> 24, 0x40u);
    EXPECT_EQ(b->getPixel32(1, 1) >> 24, 0x40u);
    EXPECT_EQ(b->getPixel32(2, 2), 0xFF0000FFu);
    // Only (3, 3) is inside the bitmap. Filling with 0 clears it, where a blend with a clear
    // colour would have changed nothing.
    b->fillRect({3, 3, 10, 10}, 0);
    EXPECT_EQ(b->getPixel32(3, 3), 0u);
    b->fill(0xFF00FF00);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b->getPixel32(x, y), 0xFF00FF00u);
}

// One copy with its outcome given as a rectangle and an offset instead of sixteen pixels. This
// works because clipping trims a copy but never changes the distance between source and
// destination.
struct CopyCase {
    const char* name;
    IntRect src;
    // Where the top left corner of the unclipped src lands. When src starts outside the source,
    // the first pixel written lies further in by the part cut off.
    int dx, dy;
    // Expected source pixel at each destination pixel of a 4x4 target, or
    // (-1, -1) where the target keeps its background.
    IntRect expectCovered; // destination area written
    int offX, offY;        // source = destination + offset inside the covered area
};

TEST(Bitmap, CopyPixelsClipsBothSides) {
    // In "negative dest", columns 2 and 3 of the source land on 0 and 1, and rows 1 to 3 on 0 to
    // 2, which gives the area {0, 0, 2, 3} and the offset (2, 1). In "source rect off the source",
    // the row and column at -1 are dropped, so writing starts at (1, 1).
    const CopyCase cases[] = {
        {"inside", {0, 0, 2, 2}, 1, 1, {1, 1, 2, 2}, -1, -1},
        {"negative dest", {0, 0, 4, 4}, -2, -1, {0, 0, 2, 3}, 2, 1},
        {"past right/bottom", {0, 0, 4, 4}, 3, 2, {3, 2, 1, 2}, -3, -2},
        {"source rect off the source", {-1, -1, 3, 3}, 0, 0, {1, 1, 2, 2}, -1, -1},
        {"source beyond right", {4, 4, 3, 3}, 0, 0, {0, 0, 2, 2}, 4, 4},
        {"all outside", {0, 0, 2, 2}, 5, 5, {0, 0, 0, 0}, 0, 0},
        {"empty source", {0, 0, 0, 3}, 0, 0, {0, 0, 0, 0}, 0, 0},
    };
    auto src = numbered(6, 6);
    for (const auto& c : cases) {
        // The source is opaque, so replacing and merging must give the same pixels, and one
        // expectation checks the clipping of both.
        for (bool merge : {false, true}) {
            auto dst = Bitmap::create(4, 4, true, 0xFF0000FF);
            dst->copyPixels(*src, c.src, c.dx, c.dy, merge);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    // An expected area of zero width or height makes this false throughout, so
                    // such a case demands an untouched background.
                    bool in = x >= c.expectCovered.x && x < c.expectCovered.right() &&
                              y >= c.expectCovered.y && y < c.expectCovered.bottom();
                    uint32_t want = in ? px(x + c.offX, y + c.offY) : 0xFF0000FFu;
                    EXPECT_EQ(dst->getPixel32(x, y), want)
                        << c.name << " merge=" << merge << " at " << x << "," << y;
                }
        }
    }
}

TEST(Bitmap, CopyReplaceVersusMerge) {
    auto src = Bitmap::create(2, 1, true, 0);
    src->setPixel32(0, 0, 0x00000000);
    src->setPixel32(1, 0, 0x80FF0000);
    auto dst = Bitmap::create(2, 1, true, 0xFF0000FF);
    // Replacing carries clear pixels over as well: the blue under the first source pixel has to
    // vanish.
    dst->copyPixels(*src, src->rect(), 0, 0, false);
    EXPECT_EQ(dst->getPixel32(0, 0), 0u);
    EXPECT_EQ(dst->getPixel32(1, 0) >> 24, 0x80u);

    dst->fill(0xFF0000FF);
    dst->copyPixels(*src, src->rect(), 0, 0, true);
    EXPECT_EQ(dst->getPixel32(0, 0), 0xFF0000FFu);
    // Red comes in premultiplied as 128, and the blue below keeps 255 * (255 - 128) / 255 = 127.
    // The alphas add up the same way to 255.
    uint32_t m = dst->getPixel32(1, 0);
    EXPECT_EQ(m >> 24, 0xFFu);
    EXPECT_NEAR(int((m >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(int(m & 0xFF), 127, 1);
}

// A merged row goes by runs: transparent runs keep the destination, opaque
// runs replace it and partial pixels blend, wherever a run starts or ends.
TEST(Bitmap, MergedRowsOfMixedRuns) {
    // Runs of every length from 1 to 9 of each kind, in turn; the copied
    // rectangle ends inside the last, opaque run.
    std::vector<uint32_t> row;
    const uint32_t kinds[] = {0, 0xFF00FF00, 0x80FF0000, 0xFF0000FF};
    for (int length = 1; length <= 9; ++length)
        for (uint32_t kind : kinds)
            row.insert(row.end(), size_t(length), kind);
    row.insert(row.end(), 6, 0xFFFFFFFF);
    // Lengths 1 to 9 add up to 45, times four kinds is 180, plus 6 white pixels makes n = 186 and
    // copied = 183. The cut therefore falls in the middle of the white run.
    const int n = int(row.size()), copied = n - 3;
    auto src = Bitmap::create(n, 1, true, 0);
    src->setPixels(src->rect(), row);
    // The target is wider than the row and the copy starts at column 1, so there are background
    // pixels on both sides to show a run written too far.
    auto dst = Bitmap::create(n + 2, 1, false, 0xFF000000);
    dst->copyPixels(*src, {0, 0, copied, 1}, 1, 0, true);
    EXPECT_EQ(dst->getPixel32(0, 0), 0xFF000000u);
    // Where the three source pixels beyond the copied rectangle would land if the last run were
    // not cut off.
    for (int x = copied; x < n; ++x)
        EXPECT_EQ(dst->getPixel32(x + 1, 0), 0xFF000000u) << x;
    for (int x = 0; x < copied; ++x) {
        const uint32_t a = row[x] >> 24;
        // The only partial colour in the row is half-clear red. Over opaque black it adds its
        // premultiplied 0x80 of red and nothing else, which gives 0xFF800000.
        const uint32_t want = a == 0 ? 0xFF000000u : a == 255 ? row[x] : 0xFF800000u;
        EXPECT_EQ(dst->getPixel32(x + 1, 0), want) << x;
    }
}

TEST(Bitmap, CopyOntoItselfOverlapping) {
    auto b = numbered(4, 1);
    // Source and target overlap by two pixels, shifted right. A plain copy from left to right
    // would read pixels it had just overwritten and spread px(0, 0) over the row, so the last
    // pixel is the one that tells.
    b->copyPixels(*b, {0, 0, 3, 1}, 1, 0);
    EXPECT_EQ(b->getPixel32(0, 0), px(0, 0));
    EXPECT_EQ(b->getPixel32(1, 0), px(0, 0));
    EXPECT_EQ(b->getPixel32(3, 0), px(2, 0));
}

TEST(ColorTransform, TruncatesTowardZeroAndClamps) {
    struct Case {
        double mult, off;
        unsigned in, out;
    };
    // The product and the offset are added before the fraction is cut: 0.5 * 3 + 0.9 = 2.4 gives
    // 2, where cutting each alone would give 1. In doubles 0.29 * 100 comes out just under 29, yet
    // 29 is expected, so truncation has to allow for such rounding errors.
    const Case cases[] = {
        {0.5, 0, 128, 64}, {0.3, 0, 255, 76},          {0.29, 0, 100, 29}, {1, 0, 200, 200},
        {2, 0, 200, 255},  {1, -300, 10, 0},           {0.5, 0.9, 3, 2},   {0, 12.7, 99, 12},
        {1, 255, 1, 255},  {128 / 255.0, 0, 255, 128},
    };
    for (const auto& c : cases) {
        ColorTransform ct;
        ct.redMultiplier = c.mult;
        ct.redOffset = c.off;
        // The input has alpha 0 and its red must still be transformed, which shows that apply
        // works on unpremultiplied values and does not tie colour to alpha.
        EXPECT_EQ((ct.apply(c.in << 16) >> 16) & 0xFF, c.out) << c.mult << " " << c.off << " " << c.in;
    }
    ColorTransform a;
    a.alphaMultiplier = 0.5;
    a.blueOffset = 1;
    // Alpha 255 * 0.5 = 127.5 is cut to 0x7F, and blue 0x30 becomes 0x31. Red and green stay as
    // they are although alpha was halved.
    EXPECT_EQ(a.apply(0xFF102030u), 0x7F102031u);
}

TEST(Bitmap, ColorTransformOnUnpremultipliedChannels) {
    auto b = Bitmap::create(2, 1, true, 0xFF804020);
    b->setPixel32(1, 0, 0x80FF0000);
    ColorTransform ct;
    ct.redMultiplier = 0.5;
    ct.alphaMultiplier = 0.5;
    b->colorTransform({0, 0, 1, 1}, ct);
    // Red 0x80 halves to 0x40 and alpha 0xFF to 0x7F, while green and blue read as before. Had the
    // multiplier been applied to premultiplied values without converting back, they would have
    // changed too.
    EXPECT_EQ(b->getPixel32(0, 0), 0x7F404020u);
    EXPECT_EQ(b->getPixel32(1, 0), 0x80FF0000u); // outside the rectangle
}

// Runs of one colour, a colour coming back after another, rows that start
// with the colour the row above ended with: each pixel gets what it gets
// transformed alone.
TEST(Bitmap, ColorTransformOfRunsEqualsPixelByPixel) {
    const uint32_t row0[] = {0xFF804020, 0xFF804020, 0x80FF0000, 0xFF804020, 0x00000000};
    const uint32_t row1[] = {0xFF804020, 0x80FF0000, 0x80FF0000, 0x00000000, 0x00000000};
    ColorTransform ct{0.5, 0.75, 1, 0.5, 10, -20, 30, 0};
    // In the opaque round the same input is stored with full alpha, so the clear pixels become
    // opaque black and the half-clear ones opaque red before the transform.
    for (bool transparent : {true, false}) {
        auto b = Bitmap::create(5, 2, transparent, 0);
        for (int x = 0; x < 5; ++x) {
            b->setPixel32(x, 0, row0[x]);
            b->setPixel32(x, 1, row1[x]);
        }
        // Transforms one pixel in a bitmap of its own, where no result of a neighbouring pixel can
        // be reused by mistake. It reads b as it stands at the moment of the call.
        auto alone = [&](int x, int y) {
            auto one = Bitmap::create(1, 1, transparent, 0);
            one->setPixel32(0, 0, b->getPixel32(x, y));
            one->colorTransform(one->rect(), ct);
            return one->getPixel32(0, 0);
        };
        // Has to be filled before b is transformed, because alone() takes its input from b. Filled
        // afterwards, it would hold pixels transformed twice.
        uint32_t expected[2][5];
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x)
                expected[y][x] = alone(x, y);
        b->colorTransform(b->rect(), ct);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(b->getPixel32(x, y), expected[y][x])
                    << x << "," << y << " transparent " << transparent;
    }
}

TEST(Matrix, ChainsInTheOrderTheyHappen) {
    Matrix m;
    m.translate(2, 0);
    m.scale(3, 1);
    double x, y;
    m.transformPoint(1, 1, x, y);
    // The move comes first: (1 + 2) * 3 = 9. The opposite order would give 1 * 3 + 2 = 5.
    EXPECT_DOUBLE_EQ(x, 9);
    EXPECT_DOUBLE_EQ(y, 1);
    Matrix r;
    r.rotate(std::numbers::pi / 2);
    // Compared exactly on purpose. The cosine of pi / 2 is a tiny non-zero number in doubles, so
    // rotate has to deliver true zeros for a quarter turn to count as one.
    EXPECT_EQ(r.a, 0);
    EXPECT_EQ(r.b, 1);
    EXPECT_EQ(r.c, -1);
    r.transformPoint(1, 0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
    Matrix c;
    c.scale(2, 2);
    Matrix t;
    t.translate(5, 7);
    // concat applies its argument after what the matrix already does: 1 * 2 + 5 = 7 and 1 * 2 + 7
    // = 9. The other way round would give 12 and 16.
    c.concat(t);
    c.transformPoint(1, 1, x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
}

TEST(IntRect, Intersect) {
    // The right edge is the smaller of 4 and 2 + 5, and the bottom the smaller of 4 and 3 + 5,
    // which leaves a width of 2 and a height of 1.
    EXPECT_EQ((IntRect{0, 0, 4, 4}.intersect({2, 3, 5, 5})), (IntRect{2, 3, 2, 1}));
    // Right and bottom edges are exclusive, so a rectangle starting at x = 4 only touches one that
    // ends there. A negative width, as in the next check, counts as empty too.
    EXPECT_TRUE((IntRect{0, 0, 4, 4}.intersect({4, 0, 2, 2})).empty());
    EXPECT_TRUE((IntRect{0, 0, -1, 4}.intersect({0, 0, 2, 2})).empty());
}

// Draw results for a 4x4 numbered source into an 8x8 target: where each
// target pixel must come from, computed from the inverse mapping.
struct DrawCase {
    const char* name;
    Matrix m;
    bool smoothing;
    // Gives the source column for a target pixel, as sy gives the row. Both take x and y because a
    // quarter turn reads the column from y. A result outside 0 to 3 means that nothing is drawn
    // there.
    int (*sx)(int, int);
    int (*sy)(int, int);
};

TEST(Bitmap, DrawAxisAlignedAndQuarterTurnsExact) {
    // Scales and turns about the origin first and moves last, so tx and ty are in target pixels
    // and are not scaled. Mirrored and turned pictures need that move to come back into view.
    auto mk = [](double sx, double sy, double rot, double tx, double ty) {
        Matrix m;
        m.scale(sx, sy);
        if (rot != 0) m.rotate(rot);
        m.translate(tx, ty);
        return m;
    };
    const double pi = std::numbers::pi;
    // The inverse functions work on whole pixels. A mirror x -> 4 - x takes the centre 0.5 to 3.5,
    // hence column 3 - x. In "scale 2 offset", the test for x >= 1 is needed because integer
    // division rounds toward zero: (0 - 1) / 2 is 0 and would claim column 0 for a pixel left of
    // the picture.
    const DrawCase cases[] = {
        {"translate", mk(1, 1, 0, 2, 3), false, [](int x, int) { return x - 2; },
         [](int, int y) { return y - 3; }},
        {"translate smoothed", mk(1, 1, 0, 2, 3), true, [](int x, int) { return x - 2; },
         [](int, int y) { return y - 3; }},
        {"negative translate", mk(1, 1, 0, -1, -2), false, [](int x, int) { return x + 1; },
         [](int, int y) { return y + 2; }},
        {"scale 2", mk(2, 2, 0, 0, 0), false, [](int x, int) { return x / 2; },
         [](int, int y) { return y / 2; }},
        {"scale 2 offset", mk(2, 3, 0, 1, -1), false, [](int x, int) { return x >= 1 ? (x - 1) / 2 : -1; },
         [](int, int y) { return (y + 1) / 3; }},
        {"scale 2 off the top left", mk(2, 2, 0, -3, -1), false, [](int x, int) { return (x + 3) / 2; },
         [](int, int y) { return (y + 1) / 2; }},
        {"mirror", mk(-1, 1, 0, 4, 0), false, [](int x, int) { return 3 - x; }, [](int, int y) { return y; }},
        {"mirror smoothed", mk(-1, 1, 0, 4, 0), true, [](int x, int) { return 3 - x; },
         [](int, int y) { return y; }},
        {"mirror x2", mk(-2, 1, 0, 8, 0), false, [](int x, int) { return (7 - x) / 2; },
         [](int, int y) { return y; }},
        // (x, y) -> (-y, x), moved right by 4: target (X, Y) reads source (Y, 3 - X).
        {"rotate 90", mk(1, 1, pi / 2, 4, 0), false, [](int, int y) { return y; },
         [](int x, int) { return 3 - x; }},
        {"rotate 180", mk(1, 1, pi, 4, 4), false, [](int x, int) { return 3 - x; },
         [](int, int y) { return 3 - y; }},
        {"rotate 90 scaled", mk(2, 2, pi / 2, 8, 0), false, [](int, int y) { return y / 2; },
         [](int x, int) { return (7 - x) / 2; }},
    };
    auto src = numbered(4, 4);
    for (const auto& c : cases) {
        auto dst = Bitmap::create(8, 8, true, 0);
        // The smoothed cases expect the same exact colours as the others: after a whole-pixel move
        // or a mirror the sampling points fall on pixel centres, so there is nothing to blend.
        dst->draw(*src, c.m, nullptr, nullptr, c.smoothing);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                int sx = c.sx(x, y), sy = c.sy(x, y);
                // Both coordinates must be inside, since the functions carry on past the picture.
                // Outside it the target has to stay clear.
                bool in = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
                EXPECT_EQ(dst->getPixel32(x, y), in ? px(sx, sy) : 0u) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(Bitmap, DrawGeneralPathMatchesFastPath) {
    // A tiny shear forces the cairo path; nearest sampling must give the
    // same pixels as the whole-number path for a scale of 2.
    auto src = numbered(4, 4);
    Matrix fast;
    fast.scale(2, 2);
    // The doubled picture fills columns and rows 1 to 8 of a 10x10 target, so a border of one
    // pixel on each side shows whether the two paths agree on the edges.
    fast.translate(1, 1);
    Matrix slow = fast;
    // c adds a share of y to x. Over the four source rows it moves a point by at most 4e-7 pixels,
    // far too little to make nearest sampling choose another source pixel.
    slow.c = 1e-7;
    auto a = Bitmap::create(10, 10, true, 0), b = Bitmap::create(10, 10, true, 0);
    a->draw(*src, fast);
    b->draw(*src, slow);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(a->getPixel32(x, y), b->getPixel32(x, y)) << x << "," << y;
}

TEST(Bitmap, DrawSmoothingBlendsNeighbours) {
    auto src = Bitmap::create(2, 1, true, 0);
    src->setPixel32(0, 0, 0xFF000000);
    src->setPixel32(1, 0, 0xFFFFFFFF);
    Matrix m;
    m.scale(4, 4);
    auto nearest = Bitmap::create(8, 4, false, 0xFF00FF00), smooth = Bitmap::create(8, 4, false, 0xFF00FF00);
    nearest->draw(*src, m, nullptr, nullptr, false);
    smooth->draw(*src, m, nullptr, nullptr, true);
    // Enlarged four times, the black pixel covers columns 0 to 3 and the white one 4 to 7, so
    // nearest sampling has a hard edge between 3 and 4.
    EXPECT_EQ(nearest->getPixel32(3, 2), 0xFF000000u);
    EXPECT_EQ(nearest->getPixel32(4, 2), 0xFFFFFFFFu);
    // The centre of column 4 lies at 4.5 / 4 = 1.125 in the source, between the pixel centres 0.5
    // and 1.5. Linear blending gives about 0.625 * 255 = 159; the wide bounds only ask for a real
    // mixture and not for one exact filter.
    uint32_t mid = smooth->getPixel32(4, 2) & 0xFF;
    EXPECT_GT(mid, 0x20u);
    EXPECT_LT(mid, 0xE0u);
}

TEST(Bitmap, DrawWithColorTransformAndClip) {
    auto src = Bitmap::create(4, 4, true, 0xFFFF8040);
    auto dst = Bitmap::create(4, 4, true, 0);
    ColorTransform ct;
    ct.redMultiplier = 0.5;
    IntRect clip{1, 1, 2, 2};
    dst->draw(*src, Matrix{}, &ct, &clip);
    EXPECT_EQ(dst->getPixel32(0, 0), 0u);
    // Red 255 * 0.5 = 127.5 is cut to 0x7F. The clip covers columns and rows 1 and 2, so the
    // corners (0, 0) and (3, 3) stay clear.
    EXPECT_EQ(dst->getPixel32(1, 1), 0xFF7F8040u);
    EXPECT_EQ(dst->getPixel32(2, 2), 0xFF7F8040u);
    EXPECT_EQ(dst->getPixel32(3, 3), 0u);
    EXPECT_EQ(src->getPixel32(0, 0), 0xFFFF8040u); // the source is not changed
    // A singular matrix draws nothing.
    Matrix zero;
    zero.scale(0, 1);
    dst->fill(0);
    dst->draw(*src, zero);
    EXPECT_EQ(dst->getPixel32(0, 0), 0u);
}

TEST(Bitmap, DrawMergesOver) {
    auto src = Bitmap::create(1, 1, true, 0x80FFFFFF);
    auto dst = Bitmap::create(1, 1, true, 0xFF000000);
    for (double zoom : {1.0, 2.0, -1.0}) {
        // Refilled for each matrix, because blending onto the result of the round before would
        // brighten the pixel further.
        dst->fill(0xFF000000);
        Matrix m;
        m.scale(zoom, 2);
        // A scale of -1 takes the pixel to the span from -1 to 0. Moving it by 1 brings it back
        // over the target.
        m.translate(zoom < 0 ? 1 : 0, 0);
        dst->draw(*src, m);
        uint32_t p = dst->getPixel32(0, 0);
        EXPECT_EQ(p >> 24, 0xFFu) << zoom;
        EXPECT_NEAR(int(p & 0xFF), 128, 1) << zoom;
    }
}

TEST(Bitmap, PngRoundTripAndRejectsGarbage) {
    auto b = quad();
    std::string path = ::testing::TempDir() + "bitmap_roundtrip.png";
    ASSERT_TRUE(b->savePng(path));
    auto f = Bitmap::loadPngFile(path);
    ASSERT_TRUE(f);
    std::ifstream in(path, std::ios::binary);
    // The very bytes just written are decoded from memory as well, so both loaders are held to one
    // file and the truncated case below starts from valid data.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto m = Bitmap::loadPng(bytes.data(), bytes.size());
    ASSERT_TRUE(m);
    for (auto& l : {f, m}) {
        ASSERT_EQ(l->width(), 2);
        ASSERT_EQ(l->height(), 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(l->getPixel32(x, y), b->getPixel32(x, y));
    }
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(Bitmap::loadPng(junk, sizeof junk));
    // Cut in the middle, the data still has a valid beginning. The loader must give back no
    // picture at all instead of a half-filled one.
    EXPECT_FALSE(Bitmap::loadPng(bytes.data(), bytes.size() / 2));
    EXPECT_FALSE(Bitmap::loadPngFile(path + ".missing"));
    std::remove(path.c_str());
}

TEST(Bitmap, DegenerateSizesAreEmptyAndSafe) {
    // A zero side, a negative side and a side that is too large are treated alike: create still
    // returns an object that can be called, but its rectangle is empty.
    for (auto [w, h] : {std::pair{0, 5}, std::pair{-3, 2}, std::pair{40000, 1}}) {
        auto b = Bitmap::create(w, h);
        EXPECT_TRUE(b->rect().empty()) << w << "x" << h;
        b->fill(0xFFFFFFFF);
        b->setPixel32(0, 0, 0xFFFFFFFF);
        EXPECT_EQ(b->getPixel32(0, 0), 0u);
        auto dst = Bitmap::create(2, 2, true, 0);
        // An empty bitmap as a source must leave the target alone, even when the requested
        // rectangle claims 5x5 pixels.
        dst->copyPixels(*b, {0, 0, 5, 5}, 0, 0);
        dst->draw(*b, Matrix{});
        EXPECT_EQ(dst->getPixel32(0, 0), 0u);
    }
}

TEST(Bitmap, CloneIsIndependent) {
    auto b = quad();
    auto c = b->clone();
    c->setPixel32(0, 0, 0);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(c->getPixel32(1, 0), 0xFF00FF00u);
    EXPECT_TRUE(c->transparent());
}

namespace {

// The visible content, row by row, through read-only access, so taking it does not separate
// bitmaps that share pixels.
std::vector<uint32_t> pixelsOf(const Bitmap& b) {
    std::vector<uint32_t> out;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            out.push_back(b.getPixel32(x, y));
    return out;
}

} // namespace

// Pixels shared by a clone, a whole copy or a scaled copy are copied at the
// first write: whatever writes into one bitmap never shows in another.
TEST(Bitmap, AWriteToOneOfBitmapsSharingPixelsNeverShowsInTheOther) {
    // Sources for the writers below, which capture them by reference. They are only read, so one
    // pair serves all rounds.
    const auto brush = quad();
    const auto wide = numbered(6, 6);
    Shape square;
    square.beginFill(0x00FFFF);
    square.drawRect(0, 0, 3, 3);
    square.endFill();
    // One way to change a bitmap. A new entry has to alter at least one pixel of a 4x4 numbered
    // picture, since the test also demands that the written bitmap differs afterwards.
    struct Writer {
        const char* name;
        std::function<void(Bitmap&)> write;
    };
    const std::vector<Writer> writers = {
        {"fillRect",
         [](Bitmap& b) {
             b.fillRect({1, 1, 2, 2}, 0xFF123456);
         }},
        {"fill", [](Bitmap& b) { b.fill(0xFF123456); }},
        {"copyPixels over every pixel",
         [&](Bitmap& b) {
             b.copyPixels(*wide, {1, 1, 4, 4}, 0, 0);
         }},
        {"setPixel32", [](Bitmap& b) { b.setPixel32(2, 1, 0xFF123456); }},
        {"setPixels",
         [](Bitmap& b) {
             b.setPixels({0, 0, 2, 1}, std::vector<uint32_t>{1, 0xFF123456});
         }},
        {"copyPixels", [&](Bitmap& b) { b.copyPixels(*brush, brush->rect(), 1, 1); }},
        {"copyPixels merged", [&](Bitmap& b) { b.copyPixels(*brush, brush->rect(), 2, 2, true); }},
        {"copyPixels onto itself",
         [](Bitmap& b) {
             // Source and target are one object whose pixels another bitmap also holds, so the
             // overlapping copy has to read the old pixels while its result goes to separate
             // memory.
             b.copyPixels(b, {0, 0, 2, 2}, 1, 0);
         }},
        {"colorTransform",
         [](Bitmap& b) {
             b.colorTransform(b.rect(), ColorTransform{0.5, 1, 1, 1, 10, 0, 0, 0});
         }},
        {"draw scaled",
         [&](Bitmap& b) {
             Matrix m;
             m.scale(2, 2);
             b.draw(*brush, m);
         }},
        {"draw rotated",
         [&](Bitmap& b) {
             Matrix m;
             m.rotate(0.5);
             m.translate(2, 0);
             b.draw(*brush, m);
         }},
        {"data",
         [](Bitmap& b) {
             // The write goes through a bare pointer that the bitmap cannot watch. The separation
             // therefore has to happen inside the non-const data(), before the pointer is handed
             // out.
             b.data()[0] ^= 0xFF;
             b.markDirty();
         }},
        {"shape", [&](Bitmap& b) { square.draw(b, Matrix{}); }},
        {"masked draw", [&](Bitmap& b) { drawMasked(b, *brush, Matrix{}, square, Matrix{}); }},
        {"text field",
         [](Bitmap& b) {
             TextField field(3, 3);
             field.background = true;
             field.backgroundColor = 0x00FF00;
             field.paint(b, Matrix{});
         }},
    };
    struct Sharing {
        const char* name;
        std::function<BitmapPtr(const Bitmap&)> share;
    };
    // Four ways to get a second bitmap with the same content without copying it. In the second,
    // the pixels b was created with are given up for those of a.
    const std::vector<Sharing> sharings = {
        {"clone", [](const Bitmap& a) { return a.clone(); }},
        {"whole copy",
         [](const Bitmap& a) {
             auto b = Bitmap::create(a.width(), a.height(), true, 0);
             b->copyPixels(a, a.rect(), 0, 0);
             return b;
         }},
        {"scaled copy at 1", [](const Bitmap& a) { return a.scaledCopy(1, 1); }},
        {"copyRect", [](const Bitmap& a) { return a.copyRect(a.rect()); }},
    };
    for (const auto& sharing : sharings) {
        for (const auto& writer : writers) {
            for (bool writeTheCopy : {true, false}) {
                SCOPED_TRACE(std::string(sharing.name) + " / " + writer.name +
                             (writeTheCopy ? " / copy" : " / first"));
                // A fresh pair for each combination, because the write ends the sharing that is
                // under test.
                auto a = numbered(4, 4);
                auto b = sharing.share(*a);
                // Without real sharing at the start, the checks after the write would pass and
                // prove nothing.
                ASSERT_TRUE(b->sharesPixels());
                Bitmap& written = writeTheCopy ? *b : *a;
                Bitmap& other = writeTheCopy ? *a : *b;
                const auto kept = pixelsOf(other);
                writer.write(written);
                // Guards against a writer that does nothing, which would leave the other bitmap
                // unchanged for the wrong reason.
                EXPECT_NE(pixelsOf(written), kept);
                EXPECT_EQ(pixelsOf(other), kept);
                // There were only two holders, so once the written one has its own pixels neither
                // shares, whichever side a was.
                EXPECT_FALSE(a->sharesPixels());
            }
        }
    }
}

// Derived pictures are made once per picture and key and shared; a write to
// the source, or to one result, leaves the others as they were made.
TEST(Bitmap, DerivedPicturesAreSharedUntilTheSourceOrAResultIsWritten) {
    auto a = numbered(4, 4);
    int made = 0;
    // Only its address matters: it serves as an identity that no other object has, and being
    // static it stays the same from call to call.
    static const char tag = 0;
    // Keeps the left two columns and doubles their width, so pixel (3, 2) of the result comes from
    // (1, 2) of the source. The counter tells a fresh computation from a stored one.
    auto half = [&](const Bitmap& src) {
        ++made;
        return src.copyRect({0, 0, 2, 4})->scaledCopy(2, 1);
    };
    auto first = a->derive({&tag, {}}, half);
    auto second = a->derive({&tag, {}}, half);
    EXPECT_EQ(made, 1);
    // Callers get separate bitmap objects over the same pixels, so one of them can be written
    // without the other noticing.
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->sharesPixels());
    EXPECT_EQ(second->getPixel32(3, 2), px(1, 2));

    // Writing a result gives it pixels of its own; the next result is as made.
    first->fill(0);
    // second still holds the derived pixels, so they are found again and half is not run.
    EXPECT_EQ(a->derive({&tag, {}}, half)->getPixel32(3, 2), px(1, 2));
    EXPECT_EQ(made, 1);
    // A key with other numbers makes another picture.
    a->derive({&tag, {}, 1}, half);
    EXPECT_EQ(made, 2);
    // Writing the source forgets what was derived from it.
    a->setPixel32(1, 2, 0xFF000000);
    EXPECT_EQ(a->derive({&tag, {}}, half)->getPixel32(3, 2), 0xFF000000u);
    EXPECT_EQ(second->getPixel32(3, 2), px(1, 2));
    EXPECT_EQ(made, 3);

    // A released result takes its pixels along once nobody else holds them.
    first.reset();
    second.reset();
    // The result derived after the write was a temporary that ended with its statement, and first
    // and second are gone too. With no holder left, half has to run a fourth time.
    auto again = a->derive({&tag, {}}, half);
    EXPECT_EQ(made, 4);
}

TEST(Bitmap, SetPixelsWritesRowsAndClips) {
    auto b = Bitmap::create(3, 2, true, 0);
    const std::vector<uint32_t> rows = {0xFF000001, 0x80FFFFFF, 0xFF000003, 0xFF000004};
    // The colours are laid out for the unclipped rectangle. Column -1 uses up the first colour of
    // each row, so (0, 0) gets the second colour and (0, 1) the fourth.
    b->setPixels({-1, 0, 2, 2}, rows);
    EXPECT_EQ(b->getPixel32(0, 0), 0x80FFFFFFu);
    EXPECT_EQ(b->getPixel32(0, 1), 0xFF000004u);
    EXPECT_EQ(b->getPixel32(1, 0), 0u);
    // Too few colours for the rectangle: nothing is written.
    b->setPixels({0, 0, 3, 2}, rows);
    EXPECT_EQ(b->getPixel32(2, 1), 0u);
    auto opaque = Bitmap::create(1, 1, false, 0);
    opaque->setPixels({0, 0, 1, 1}, std::vector<uint32_t>{0x00112233});
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF112233u);
}

// A whole fill is written at the next use of the pixels: every way of
// reading them sees the fill colour, and a write into a part sees it around.
TEST(Bitmap, AWholeFillShowsToEveryReaderAndUnderPartWrites) {
    struct Reader {
        const char* name;
        std::function<uint32_t(const Bitmap&)> read;
    };
    // Different routes to the colour of pixel (1, 1), or of the place it moved to: (0, 0) in the
    // cut-out part and (2, 2) in the doubled copy. They take a const bitmap, so a pending fill has
    // to be carried out on read-only access as well. The data entry reads raw premultiplied bytes,
    // which equal the plain colour only for opaque or clear fills, the two kinds used here.
    const std::vector<Reader> readers = {
        {"getPixel32", [](const Bitmap& b) { return b.getPixel32(1, 1); }},
        {"data", [](const Bitmap& b) { return reinterpret_cast<const uint32_t*>(b.data() + b.stride())[1]; }},
        {"clone", [](const Bitmap& b) { return b.clone()->getPixel32(1, 1); }},
        {"copyRect whole", [](const Bitmap& b) { return b.copyRect(b.rect())->getPixel32(1, 1); }},
        {"copyRect part",
         [](const Bitmap& b) {
             return b.copyRect({1, 1, 2, 2})->getPixel32(0, 0);
         }},
        {"scaledCopy", [](const Bitmap& b) { return b.scaledCopy(2, 2)->getPixel32(2, 2); }},
        {"copied from",
         [](const Bitmap& b) {
             auto into = Bitmap::create(4, 4, true, 0);
             into->copyPixels(b, b.rect(), 0, 0);
             return into->getPixel32(1, 1);
         }},
        {"drawn from",
         [](const Bitmap& b) {
             auto into = Bitmap::create(4, 4, true, 0);
             Matrix m;
             // Too small a turn to move pixel (1, 1), about 0.00015 pixels there, but enough that
             // the matrix is no plain whole-number copy.
             m.rotate(0.0001);
             into->draw(b, m);
             return into->getPixel32(1, 1);
         }},
    };
    // Transparent black too: the pixels the bitmap held are not left.
    for (const uint32_t colour : {0xFF336699u, 0u}) {
        for (const auto& reader : readers) {
            SCOPED_TRACE(std::string(reader.name) + (colour ? " / colour" : " / clear"));
            auto b = numbered(4, 4);
            // Shares the pixels the bitmap has before the fill. They must survive it, so the fill
            // may not be written into that memory.
            const auto before = b->clone();
            b->fill(colour);
            EXPECT_EQ(reader.read(*b), colour);
            EXPECT_EQ(before->getPixel32(1, 1), px(1, 1));
        }
    }

    auto b = numbered(4, 4);
    b->fill(0x80FF0000);
    // Writes one pixel while the fill may still be pending. The fill has to reach the rest first,
    // or the old numbered pixels would show around it.
    b->setPixel32(2, 2, 0xFF00FF00);
    EXPECT_EQ(b->getPixel32(1, 1), 0x80FF0000u);
    EXPECT_EQ(b->getPixel32(2, 2), 0xFF00FF00u);
    b->fill(0xFF0000FF);
    // Only the top left pixel of quad() fits at (3, 3). The merge needs the filled blue as its
    // background, and the untouched corner has to show it too.
    b->copyPixels(*quad(), {0, 0, 2, 2}, 3, 3, true);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(b->getPixel32(3, 3), 0xFFFF0000u);
}

// A copy over every pixel leaves nothing of a fill before it, merged from an
// opaque source or not, shared or in place; the copy into a bitmap that had
// pixels of its own keeps them and shows what the shared one does.
TEST(Bitmap, ACopyOverEveryPixelReplacesAFillAndInPlaceShowsTheSame) {
    const auto source = numbered(6, 5, false);
    struct Copy {
        const char* name;
        std::function<void(Bitmap&)> copy;
        // Checked only when false: the bitmap must then end with pixels that nobody else holds.
        // True demands nothing, so it merely permits sharing.
        bool shares;
        // Whether the bitmap is given pixels of its own before the fill.
        bool ownPixels = false;
    };
    const std::vector<Copy> copies = {
        {"copyPixels whole",
         [&](Bitmap& b) {
             b.copyPixels(*source, {0, 0, 4, 4}, 0, 0);
         },
         true},
        {"copyPixels merged",
         [&](Bitmap& b) {
             b.copyPixels(*source, {1, 1, 4, 4}, 0, 0, true);
         },
         false},
        {"copyPixels into pixels of its own",
         [&](Bitmap& b) {
             b.copyPixels(*source, {1, 1, 4, 4}, 0, 0);
         },
         false, true},
    };
    for (bool opaque : {true, false}) {
        for (const auto& c : copies) {
            SCOPED_TRACE(std::string(c.name) + (opaque ? " / opaque" : " / transparent"));
            auto b = Bitmap::create(4, 4, !opaque, 0xFF102030);
            // Goes through the same steps without the fill, so a difference at the end can only
            // come from the fill shining through.
            auto reference = Bitmap::create(4, 4, !opaque, 0xFF102030);
            // Holds on to the original pixels of b, so neither the fill nor the copy may write
            // into them.
            const auto kept = b->clone();
            if (c.ownPixels) {
                // Called only for its effect: write access makes each bitmap leave shared pixels
                // and get its own, which the copy can then reuse.
                b->data();
                reference->data();
            }
            b->fill(0xFFFFFFFF);
            c.copy(*b);
            c.copy(*reference);
            EXPECT_EQ(pixelsOf(*b), pixelsOf(*reference));
            // The numbered source has a blue of 7, so white here could only be left over from the
            // fill.
            EXPECT_NE(b->getPixel32(0, 0), 0xFFFFFFFFu);
            EXPECT_EQ(kept->getPixel32(0, 0), 0xFF102030u);
            if (!c.shares) {
                EXPECT_FALSE(b->sharesPixels());
            }
        }
    }
    // Into pixels others hold: theirs stay, the copy reads the same as the
    // copy that shares.
    auto shared = Bitmap::create(4, 4, true, 0);
    shared->copyPixels(*source, {0, 0, 4, 4}, 0, 0);
    auto other = shared->clone();
    // By now other holds the same pixels as shared. The copy must go elsewhere, so other keeps
    // px(0, 0) while shared shows the source from (2, 1) on.
    shared->copyPixels(*source, {2, 1, 4, 4}, 0, 0);
    EXPECT_EQ(shared->getPixel32(0, 0), px(2, 1));
    EXPECT_EQ(other->getPixel32(0, 0), px(0, 0));
    EXPECT_FALSE(shared->sharesPixels());
}

namespace {

// Every premultiplied pixel, row by row.
std::vector<uint32_t> rawOf(const Bitmap& b) {
    std::vector<uint32_t> out;
    const uint8_t* base = b.data();
    // Rows lie stride bytes apart, which may be more than four bytes per pixel, so the start of a
    // row is computed from the stride. Comparing raw values also catches what an unpremultiplied
    // read can hide, such as colour left in a clear pixel.
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            out.push_back(reinterpret_cast<const uint32_t*>(base + size_t(y) * b.stride())[x]);
    return out;
}

// A picture with clear, partly clear and opaque pixels, one of them clear
// with colour left in it (which a composite drops).
BitmapPtr picture(bool transparent) {
    auto b = numbered(3, 2, transparent);
    b->setPixel32(1, 0, 0x80FF8040);
    b->setPixel32(2, 1, 0);
    if (transparent) {
        // Pixel (2, 0), written directly because setPixel32 premultiplies, and alpha 0 would wipe
        // the colour. An opaque bitmap has no such state, so it is left out there.
        reinterpret_cast<uint32_t*>(b->data())[2] = 0x00102030;
        b->markDirty();
    }
    return b;
}

} // namespace

// A bitmap of one colour or a whole-number enlargement keeps no pixels of
// its own until they are reached one by one; whatever is done with it gives
// what the same pixels held whole give.
TEST(Bitmap, OneColourAndEnlargedBitmapsActAsTheirPixelsHeldWhole) {
    struct Maker {
        const char* name;
        // The bitmap made the short way, and the same pixels made one by one.
        std::function<BitmapPtr()> lazy, whole;
    };
    // The plain counterpart of a one-colour bitmap: writing single pixels forces them to exist in
    // memory.
    auto set = [](int w, int h, bool transparent, uint32_t argb) {
        auto b = Bitmap::create(w, h, transparent, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                b->setPixel32(x, y, argb);
        return b;
    };
    // Enlarges by drawing instead of by scaledCopy. The base size is that of picture(), 3x2, and
    // calling data() first makes the draw write into real pixels.
    auto enlarged = [](bool transparent, double sx, double sy) {
        auto b = Bitmap::create(int(3 * sx), int(2 * sy), true, 0);
        b->data();
        Matrix m;
        m.scale(sx, sy);
        b->draw(*picture(transparent), m);
        return b;
    };
    // The left function takes the short way and the right one spells the pixels out. Enlarging 2 x
    // 1 and then 1 x 2 has to equal 2 x 2 in one step. The last entry is an ordinary picture on
    // both sides and checks the uses themselves.
    const std::vector<Maker> makers = {
        {"clear", [] { return Bitmap::create(5, 4, true, 0); }, [&] { return set(5, 4, true, 0); }},
        {"half-clear colour", [] { return Bitmap::create(5, 4, true, 0x80336699); },
         [&] { return set(5, 4, true, 0x80336699); }},
        {"opaque colour", [] { return Bitmap::create(5, 4, false, 0x40336699); },
         [&] { return set(5, 4, false, 0xFF336699); }},
        {"filled whole while shared",
         [] {
             auto b = numbered(5, 4)->clone();
             b->fill(0xC0102030);
             return b;
         },
         [&] { return set(5, 4, true, 0xC0102030); }},
        {"colour-transformed whole",
         [] {
             auto b = Bitmap::create(5, 4, true, 0xFF808080);
             b->colorTransform(b->rect(), ColorTransform{1, 0.5, 1, 0.5, 0, 16, 0, 0});
             return b;
         },
         [&] {
             auto b = set(5, 4, true, 0xFF808080);
             b->colorTransform(b->rect(), ColorTransform{1, 0.5, 1, 0.5, 0, 16, 0, 0});
             return b;
         }},
        {"enlarged 2 x 2", [] { return picture(true)->scaledCopy(2, 2); },
         [&] { return enlarged(true, 2, 2); }},
        {"enlarged 3 x 1", [] { return picture(true)->scaledCopy(3, 1); },
         [&] { return enlarged(true, 3, 1); }},
        {"opaque enlarged", [] { return picture(false)->scaledCopy(2, 3); },
         [&] { return enlarged(false, 2, 3); }},
        {"enlargement enlarged", [] { return picture(true)->scaledCopy(2, 1)->scaledCopy(1, 2); },
         [&] { return enlarged(true, 2, 2); }},
        {"a picture", [] { return picture(true); }, [] { return picture(true); }},
    };
    // One thing done with a bitmap. It returns either the changed bitmap or the target it was put
    // onto, so both kinds of result are compared in the same way.
    struct Use {
        const char* name;
        // What is looked at afterwards: the bitmap itself or a target.
        std::function<BitmapPtr(BitmapPtr)> use;
    };
    // The reference side's targets hold their pixels from the start.
    bool reference = false;
    // Reads the flag at the moment of the call, so the same use runs once with a target left as it
    // was made and once with one whose pixels were claimed beforehand.
    auto onto = [&](BitmapPtr target, std::function<void(Bitmap&)> f) {
        if (reference) target->data();
        f(*target);
        return target;
    };
    const std::vector<Use> uses = {
        {"itself", [](BitmapPtr b) { return b; }},
        {"part",
         [](BitmapPtr b) {
             return b->copyRect({1, 1, 3, 2});
         }},
        {"part reaching out",
         [](BitmapPtr b) {
             // Starts one column left of the bitmap and, for a height of 4, ends two rows below
             // it, so both sides must also agree on what stands outside.
             return b->copyRect({-1, 2, 4, 4}, 0xFF00FF00);
         }},
        {"copied onto a picture",
         [&](BitmapPtr b) {
             return onto(numbered(6, 6), [&](Bitmap& t) { t.copyPixels(*b, {1, 0, 4, 3}, 1, 2); });
         }},
        {"composited onto a picture",
         [&](BitmapPtr b) {
             return onto(numbered(6, 6), [&](Bitmap& t) { t.copyPixels(*b, b->rect(), 1, 1, true); });
         }},
        {"copied into an opaque picture",
         [&](BitmapPtr b) {
             return onto(numbered(6, 6, false), [&](Bitmap& t) { t.copyPixels(*b, {0, 0, 3, 3}, 2, 0); });
         }},
        {"composited whole onto a new bitmap",
         [&](BitmapPtr b) {
             return onto(Bitmap::create(b->width(), b->height(), true, 0),
                         [&](Bitmap& t) { t.copyPixels(*b, b->rect(), 0, 0, true); });
         }},
        {"drawn doubled",
         [&](BitmapPtr b) {
             // A 5x4 bitmap doubled takes 10x8 and fits, while the 9x2 enlargement becomes 18x4
             // and is clipped at the right.
             return onto(numbered(12, 10), [&](Bitmap& t) {
                 Matrix m;
                 m.scale(2, 2);
                 t.draw(*b, m);
             });
         }},
        {"drawn mirrored",
         [&](BitmapPtr b) {
             return onto(numbered(8, 8), [&](Bitmap& t) {
                 Matrix m;
                 m.scale(-1, 1);
                 // Column x goes to the span from 6 - x to 7 - x, so five columns land on 2 to 6.
                 // Wider bitmaps run off the left edge and test clipping of a mirrored source.
                 m.translate(7, 1);
                 t.draw(*b, m);
             });
         }},
        {"drawn turned",
         [&](BitmapPtr b) {
             return onto(numbered(8, 8), [&](Bitmap& t) {
                 Matrix m;
                 m.rotate(0.4);
                 m.translate(3, 0);
                 // Turned and smoothed, a target pixel mixes several neighbours, so the source has
                 // to offer real pixels around each sampling point.
                 t.draw(*b, m, nullptr, nullptr, true);
             });
         }},
        {"drawn tinted",
         [&](BitmapPtr b) {
             return onto(numbered(8, 8), [&](Bitmap& t) {
                 const ColorTransform half{1, 1, 1, 0.5, 0, 0, 0, 0};
                 t.draw(*b, Matrix{}, &half);
             });
         }},
        {"part filled",
         [&](BitmapPtr b) {
             // Changes only a part, so the pixels around it have to be written out first from the
             // single colour or the enlargement.
             b->fillRect({1, 1, 2, 2}, 0x80FFFFFF);
             return b;
         }},
        {"part transformed",
         [&](BitmapPtr b) {
             b->colorTransform({0, 0, 2, 3}, ColorTransform{0.5, 1, 1, 1, 10, 0, 0, 0});
             return b;
         }},
        {"a pixel set",
         [&](BitmapPtr b) {
             b->setPixel32(1, 1, 0xFF123456);
             return b;
         }},
    };
    for (const auto& maker : makers) {
        for (const auto& use : uses) {
            SCOPED_TRACE(std::string(maker.name) + " / " + use.name);
            auto lazy = maker.lazy(), whole = maker.whole();
            ASSERT_EQ(lazy->width(), whole->width());
            ASSERT_EQ(lazy->height(), whole->height());
            // Compared before the use, so a later mismatch points to the use and not to the way
            // the bitmap was made.
            for (int y = 0; y < lazy->height(); ++y)
                for (int x = 0; x < lazy->width(); ++x)
                    ASSERT_EQ(lazy->getPixel32(x, y), whole->getPixel32(x, y)) << x << "," << y;
            // Has to be reset in each round, because the reference run of the round before left it
            // true.
            reference = false;
            auto a = use.use(lazy);
            reference = true;
            auto b = use.use(whole);
            EXPECT_EQ(a->transparent(), b->transparent());
            EXPECT_EQ(rawOf(*a), rawOf(*b));
        }
    }
}

// A picture that can be made again gives back its memory while only its
// store and keepers hold it, and is made again, the same, when reached.
TEST(Bitmap, RemakeablePictureLetsGoWhileOnlyItsStoreHoldsIt) {
    int made = 0;
    auto keeper = numbered(4, 3);
    // Taken as raw values before any release, so the remade picture can be compared bit by bit.
    const auto expected = rawOf(*keeper);
    // The function must produce the same picture whenever it is called, because holders cannot
    // tell remade pixels from the first ones. Counting the calls shows when that happens.
    keeper->keepRemakeable([&] {
        ++made;
        return numbered(4, 3);
    });
    auto stored = keeper->clone();
    {
        // A further holder of the same pixels. It lives only until the end of the block, and as
        // long as it does, releaseIdle has to refuse.
        auto shown = stored->copyRect(stored->rect());
        EXPECT_FALSE(stored->releaseIdle()) << "a sprite still shows it";
    }
    ASSERT_TRUE(stored->releaseIdle());
    EXPECT_FALSE(stored->releaseIdle()) << "already let go";
    // Letting go does not make anything; the work waits until a pixel is asked for, as the next
    // read does.
    EXPECT_EQ(made, 0);
    EXPECT_EQ(stored->getPixel32(1, 2), px(1, 2));
    EXPECT_EQ(made, 1);
    // keeper shares the pixels that were remade for stored, so reading it must not run the
    // function again.
    EXPECT_EQ(rawOf(*keeper), expected);
    EXPECT_EQ(made, 1) << "made once for every holder";

    // What is cut out of it, or drawn from it after it was let go, is as
    // before; a write goes to a copy of its own.
    ASSERT_TRUE(stored->releaseIdle());
    auto target = Bitmap::create(4, 3, true, 0);
    // Gives the target its own memory, so that the copy has to read actual pixels out of the
    // released picture.
    target->data();
    target->copyPixels(*stored, {1, 1, 2, 2}, 0, 0);
    EXPECT_EQ(target->getPixel32(1, 1), px(2, 2));
    auto written = stored->clone();
    // The clone leaves the shared pixels at this write. Black in the remakeable picture itself
    // would show up in the last comparison.
    written->setPixel32(0, 0, 0xFF000000);
    EXPECT_EQ(written->getPixel32(0, 0), 0xFF000000u);
    // Dropped before the next release is asked for, which leaves stored and keeper as the only
    // holders.
    written.reset();
    ASSERT_TRUE(stored->releaseIdle());
    EXPECT_EQ(rawOf(*stored), expected);
}
