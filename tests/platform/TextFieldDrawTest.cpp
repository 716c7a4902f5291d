/*
 * Draws text fields into bitmaps and judges the result by the pixels that changed. The fixture
 * registers the fonts before each test, and inkOf() reduces a bitmap to counts, alpha sums and a
 * bounding box. Those figures are compared with the field's own line metrics, with a second
 * drawing, or with fixed limits, so few tests depend on exact glyph shapes. The last tests go
 * through a Stage and an opaque bitmap instead of a transparent one.
 */
#include "platform/TextField.h"

#include "platform/Bitmap.h"
#include "platform/ColorTransform.h"
#include "platform/Display.h"
#include "platform/FontLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using platform::Bitmap;
using platform::FontLibrary;
using platform::TextAlign;
using platform::TextField;
using platform::TextFormat;

namespace {

struct Ink {
    int pixels = 0;
    long coverage = 0; // sum of alpha
    // The minimums start above any coordinate and the maximums at -1, so the first painted pixel
    // sets all four. A blank bitmap leaves them that way, and a check of maxY alone would then
    // pass; check pixels as well.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int maxAlpha = 0;
};

// What was painted: pixels that differ from the background colour.
Ink inkOf(const Bitmap& b, uint32_t background = 0) {
    Ink ink;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            uint32_t p = b.getPixel32(x, y);
            // The whole ARGB value is compared, so the background must be given exactly, alpha
            // included.
            if (p == background) continue;
            ++ink.pixels;
            // On an opaque background this is 255 for each changed pixel, so coverage and maxAlpha
            // measure glyph weight only on a transparent bitmap.
            int a = int(p >> 24);
            ink.coverage += a;
            ink.maxAlpha = std::max(ink.maxAlpha, a);
            ink.minX = std::min(ink.minX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxX = std::max(ink.maxX, x);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}

class TextFieldDrawTest : public ::testing::Test {
protected:
    // A failed assertion here makes the test framework skip the test body, so no test measures
    // text with a font that did not register. Registering the same pair again also returns true,
    // so this may run before every test.
    void SetUp() override {
        ASSERT_TRUE(FontLibrary::registerFont("FontDungeon", "Blankenburg.ttf"));
        ASSERT_TRUE(FontLibrary::registerFont("FontAnonymousPro", "AnonymousPro.ttf"));
        ASSERT_TRUE(FontLibrary::registerFont("FontAnonymousProB", "AnonymousPro-Bold.ttf"));
    }
    static TextFormat fmt(const std::string& font, double size, uint32_t color,
                          TextAlign align = TextAlign::LEFT) {
        TextFormat f;
        f.font = font;
        f.size = size;
        f.color = color;
        f.align = align;
        return f;
    }
};

TEST_F(TextFieldDrawTest, DrawsInItsColourInsideItsBox) {
    TextField tf(120, 30);
    tf.setFormat(fmt("FontAnonymousPro", 16, 0xFF0000));
    tf.setText("Gold 120");
    // Larger than the field on all sides of the drawing position, so ink that strays from the box
    // is seen and not cut off by the bitmap.
    Bitmap b(160, 60, true, 0);
    tf.draw(b, 10, 5);
    Ink ink = inkOf(b);
    ASSERT_GT(ink.pixels, 20);
    EXPECT_EQ(ink.maxAlpha, 255);
    auto m = tf.lineMetrics(0);
    // Glyphs may overhang the line's box sideways by a pixel, hence the slack in x; the y limits
    // have none.
    EXPECT_GE(ink.minX, 10 + TextField::GUTTER - 1);
    EXPECT_LE(ink.maxX, 10 + TextField::GUTTER + m.width + 1);
    EXPECT_GE(ink.minY, 5 + TextField::GUTTER);
    EXPECT_LE(ink.maxY, 5 + TextField::GUTTER + m.height);
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            uint32_t p = b.getPixel32(x, y);
            // Only fully covered pixels must carry the exact colour. Antialiased edges have
            // partial alpha and may round differently.
            if (p >> 24 == 255) {
                EXPECT_EQ(p, 0xFFFF0000u) << x << "," << y;
            }
        }
    }
}

TEST_F(TextFieldDrawTest, EmptyTextAndZeroAlphaDrawNothing) {
    TextField tf(100, 30);
    tf.setFormat(fmt("FontAnonymousPro", 12, 0xFFFFFF));
    Bitmap b(100, 30, true, 0);
    tf.setText("");
    tf.draw(b, 0, 0);
    EXPECT_EQ(inkOf(b).pixels, 0);
    tf.setText("hidden");
    platform::ColorTransform clear;
    clear.alphaMultiplier = 0;
    // The transform alone hides the text here, since the format's colour is white and the text is
    // not empty.
    tf.draw(b, 0, 0, &clear);
    EXPECT_EQ(inkOf(b).pixels, 0);
}

TEST_F(TextFieldDrawTest, ColorTransformHalvesAlpha) {
    TextField tf(100, 30);
    tf.setFormat(fmt("FontAnonymousPro", 16, 0xFFFFFF));
    tf.setText("HP");
    platform::ColorTransform half;
    half.alphaMultiplier = 0.5;
    Bitmap full(100, 30, true, 0), faded(100, 30, true, 0);
    tf.draw(full, 0, 0);
    tf.draw(faded, 0, 0, &half);
    Ink a = inkOf(full), b = inkOf(faded);
    EXPECT_GT(a.maxAlpha, 240);
    // Half of 255 is 127.5, so the margin accepts rounding either way.
    EXPECT_NEAR(b.maxAlpha, a.maxAlpha / 2.0, 1.5);
    // The sums are compared too, because a right maximum alone would not show that the soft edge
    // pixels fade in step.
    EXPECT_NEAR(double(b.coverage) / double(a.coverage), 0.5, 0.02);
    EXPECT_EQ(a.minX, b.minX);
    EXPECT_EQ(a.maxX, b.maxX);
}

TEST_F(TextFieldDrawTest, ClipsToTheFieldHeight) {
    // Half the font size in height, while the bitmap has 40 rows, so any cut at row 8 comes from
    // the field.
    TextField tf(100, 8);
    tf.setFormat(fmt("FontAnonymousPro", 16, 0xFFFFFF));
    tf.setText("Tall");
    Bitmap b(100, 40, true, 0);
    tf.draw(b, 0, 0);
    Ink ink = inkOf(b);
    EXPECT_GT(ink.pixels, 0);
    EXPECT_LT(ink.maxY, 8);
}

TEST_F(TextFieldDrawTest, CentredLineStartsWhereItsMetricsSay) {
    TextField tf(100, 30);
    tf.setFormat(fmt("FontDungeon", 20, 0xFFFFFF, TextAlign::CENTER));
    tf.setText("Menu");
    Bitmap b(100, 30, true, 0);
    tf.draw(b, 0, 0);
    Ink ink = inkOf(b);
    auto m = tf.lineMetrics(0);
    // Glyph ink sits within a pixel or two of the line's logical box.
    EXPECT_NEAR(ink.minX, TextField::GUTTER + m.x, 3);
    EXPECT_NEAR(ink.maxX, TextField::GUTTER + m.x + m.width, 3);
}

// A text sprite's use: a bitmap as high as the line heights plus 4 holds
// the shadow (one pixel right and down) and the glyphs of every line; a
// one-line text drawn left-aligned at floor((width - line width) / 2) is
// centred to the pixel.
TEST_F(TextFieldDrawTest, SpriteSizedBitmapHoldsShadowAndText) {
    // The field is far taller than the wrapped text, so it is the bitmap's height, not the
    // field's, that must suffice.
    TextField tf(150, 400);
    tf.setWordWrap(true);
    tf.setFormat(fmt("FontAnonymousPro", 16, 0xFFFFFF));
    tf.setText("Quaff a potion of healing, then go deeper.");
    ASSERT_GE(tf.numLines(), 3);
    // The extra 4 is the 2 px gutter above and below the lines.
    int h = int(std::floor(tf.textHeight() + 4));
    Bitmap b(150, h, true, 0);
    platform::ColorTransform black;
    // Zeroing the colour multipliers but not alpha turns the white glyphs black with their shape
    // kept.
    black.redMultiplier = black.greenMultiplier = black.blueMultiplier = 0;
    // The shadow goes first; drawn second it would cover the text.
    tf.draw(b, 1, 1, &black);
    tf.draw(b, 0, 0);
    Ink ink = inkOf(b);
    EXPECT_LT(ink.maxY, h - 1); // descenders of the last line and their shadow fit
    EXPECT_GE(ink.minY, TextField::GUTTER);

    TextField one(100, 40);
    one.setFormat(fmt("FontAnonymousPro", 12, 0xFFFFFF));
    one.setText("Menu");
    ASSERT_EQ(one.numLines(), 1);
    double w = one.lineMetrics(0).width;
    int offset = int(std::floor((100 - w) / 2));
    Bitmap c(100, 40, true, 0);
    one.draw(c, offset, 0);
    Ink centred = inkOf(c);
    // Both are counts of blank columns; 99 is the last column, so a maxX of 99 gives 0.
    int left = centred.minX, right = 99 - centred.maxX;
    // The gutter shifts the text 2 px right of the middle.
    EXPECT_NEAR(left - right, 2 * TextField::GUTTER, 3);
}

bool samePixels(const Bitmap& a, const Bitmap& b) {
    // Walks the size of the first bitmap only, so both must have equal dimensions, as the callers'
    // 80 by 50 ones do.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) return false;
    return true;
}

TEST_F(TextFieldDrawTest, ScrollingShowsTheLastLines) {
    // Every field here has the same size and format, so two drawings can differ only by text and
    // scroll position.
    auto field = [&](const std::string& text) {
        auto tf = std::make_unique<TextField>(80, 50);
        tf->setFormat(fmt("FontAnonymousPro", 12, 0xFFFFFF));
        tf->setText(text);
        return tf;
    };
    std::string all;
    for (int i = 1; i <= 10; ++i)
        all += "line " + std::to_string(i) + "\n";
    auto tf = field(all);
    ASSERT_EQ(tf->numLines(), 11); // the last line break opens an empty line
    double h = tf->lineMetrics(0).height;
    int fit = int((50 - 2 * TextField::GUTTER) / h);
    EXPECT_EQ(tf->maxScrollV(), 11 - fit + 1);

    // Scrolled to the end, the field shows what a field holding only those lines shows.
    std::string tail;
    // Stops at 10 because the final line break supplies the empty 11th line here too.
    for (int i = 11 - fit + 1; i <= 10; ++i)
        tail += "line " + std::to_string(i) + "\n";
    auto expectedField = field(tail);
    Bitmap expected(80, 50, true, 0);
    expectedField->draw(expected, 0, 0);
    // 99 lies past the end and must draw the same as the largest valid position.
    for (int v : {tf->maxScrollV(), 99}) {
        tf->setScrollV(v);
        Bitmap got(80, 50, true, 0);
        tf->draw(got, 0, 0);
        EXPECT_TRUE(samePixels(got, expected)) << "scrollV " << v;
    }
    // Below 1 counts as the top; a text that fits does not scroll.
    Bitmap top(80, 50, true, 0), zero(80, 50, true, 0);
    tf->setScrollV(1);
    tf->draw(top, 0, 0);
    tf->setScrollV(0);
    tf->draw(zero, 0, 0);
    EXPECT_TRUE(samePixels(top, zero));
    EXPECT_EQ(field("one\ntwo")->maxScrollV(), 1);
}

TEST_F(TextFieldDrawTest, BoldRunsAreHeavier) {
    // The display font has no bold face: its bold is synthetic.
    for (const char* font : {"FontDungeon", "FontAnonymousPro"}) {
        TextField tf(300, 40);
        tf.setFormat(fmt(font, 20, 0xFFFFFF));
        tf.setText("Welcome back");
        Bitmap plain(300, 40, true, 0), bold(300, 40, true, 0);
        tf.draw(plain, 0, 0);
        // The end is exclusive, so 0 to 12 takes in the whole text.
        tf.setBoldRun(0, 12);
        tf.draw(bold, 0, 0);
        // Integer arithmetic for at least a tenth more ink, enough to tell a heavier face from
        // rounding noise.
        EXPECT_GT(inkOf(bold).coverage, inkOf(plain).coverage * 11 / 10) << font;
    }
    TextField tf(300, 40);
    tf.setFormat(fmt("FontAnonymousPro", 20, 0xFFFFFF));
    tf.setText("Welcome back");
    Bitmap plain(300, 40, true, 0), bold(300, 40, true, 0);
    tf.draw(plain, 0, 0);
    // Only "Welcome" changes font, so any gain in ink is accepted below.
    tf.setBoldRun(0, 7, "FontAnonymousProB");
    tf.draw(bold, 0, 0);
    EXPECT_GT(inkOf(bold).coverage, inkOf(plain).coverage);
}

TEST_F(TextFieldDrawTest, UnderlineAddsALine) {
    TextField tf(200, 30);
    tf.setFormat(fmt("FontAnonymousPro", 14, 0xFFFFFF));
    tf.setText("credits");
    Bitmap plain(200, 30, true, 0), underlined(200, 30, true, 0);
    tf.draw(plain, 0, 0);
    // Changing a copy of the field's own format keeps font, size and colour equal, so the
    // underline is the only difference.
    TextFormat f = tf.format();
    f.underline = true;
    tf.setFormat(f);
    tf.draw(underlined, 0, 0);
    Ink a = inkOf(plain), b = inkOf(underlined);
    // Half the line's width is asked for, not all of it, since glyphs may already cover some of
    // the underline's pixels.
    EXPECT_GT(b.pixels, a.pixels + int(tf.lineMetrics(0).width) / 2);
}

TEST_F(TextFieldDrawTest, InTheDisplayTree) {
    auto stage = std::make_shared<platform::Stage>(80, 40);
    stage->color = 0xFF000000;
    auto tf = std::make_shared<TextField>(40, 20);
    tf->setFormat(fmt("FontAnonymousPro", 12, 0xFFFFFF));
    tf->setText("ab");
    // At 30, 10 with a size of 40 by 20 the field covers x 30 to 69 and y 10 to 29; the pixels
    // checked below lie on either side of those edges.
    tf->x = 30;
    tf->y = 10;
    tf->border = true;
    tf->borderColor = 0xFFFFFF;
    tf->background = true;
    tf->backgroundColor = 0x0000FF;
    stage->addChild(tf);

    Bitmap& frame = stage->renderFrame();
    EXPECT_EQ(frame.getPixel32(29, 9), 0xFF000000u);
    EXPECT_EQ(frame.getPixel32(30, 10), 0xFFFFFFFFu); // border corner
    EXPECT_EQ(frame.getPixel32(69, 29), 0xFFFFFFFFu);
    EXPECT_EQ(frame.getPixel32(70, 30), 0xFF000000u);
    // One pixel in from the bottom right border and clear of the short text at the left.
    EXPECT_EQ(frame.getPixel32(68, 28), 0xFF0000FFu); // background
    Ink ink = inkOf(frame, 0xFF000000u);
    EXPECT_EQ(ink.minX, 30);
    EXPECT_EQ(ink.maxY, 29);

    // Half alpha blends the background half-way over black; hidden draws nothing.
    tf->alpha = 0.5;
    Bitmap& half = stage->renderFrame();
    uint32_t p = half.getPixel32(68, 28);
    EXPECT_NEAR(int(p & 0xFF), 128, 1);
    // The stage colour is opaque, so a half transparent field changes the colour but must not
    // lower the frame's alpha.
    EXPECT_EQ(p >> 24, 0xFFu);
    tf->visible = false;
    // A count of 0 also shows that the previous frame's field was cleared away.
    EXPECT_EQ(inkOf(stage->renderFrame(), 0xFF000000u).pixels, 0);
}

TEST_F(TextFieldDrawTest, OpaqueBitmapsStayOpaque) {
    TextField tf(100, 30);
    tf.setFormat(fmt("FontAnonymousPro", 14, 0xFFFFFF));
    tf.setText("x1");
    Bitmap b(100, 30, false, 0xFF202020);
    tf.draw(b, 0, 0);
    Ink ink = inkOf(b, 0xFF202020u);
    EXPECT_GT(ink.pixels, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(b.getPixel32(x, y) >> 24, 0xFFu);
}

} // namespace
