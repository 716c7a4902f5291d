/*
 * Renders texts into their bitmaps and reads the pixels back to check layout, shadow, alignment,
 * opacity and bold runs. A change to a text is drawn at once, so the tests read getPixels right
 * after a setter. inkOf sums up a picture as counts and a bounding box, and samePixels compares
 * two pictures exactly. Expected values come mostly from the text's own line metrics or from a
 * second text, so they don't depend on the exact shapes of a font.
 */
#include "mirel/MrlText.h"

#include "TextFixture.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "mirel/MrlUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using mirel::MrlGraphics;
using mirel::MrlText;
using platform::Bitmap;

namespace {

// The bounds start inverted, so the first inked pixel sets all four. For an empty picture they
// stay that way, with maxX at -1, and pixels is the field to check first.
struct Ink {
    int pixels = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int maxAlpha = 0;
    int shadowPixels = 0; // opaque pixels of colour 0x010101
};

Ink inkOf(const Bitmap& b) {
    Ink ink;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            uint32_t p = b.getPixel32(x, y);
            // The top byte is the alpha; fully transparent pixels count as no ink, whatever their
            // colour.
            if ((p >> 24) == 0) continue;
            ++ink.pixels;
            ink.maxAlpha = std::max(ink.maxAlpha, int(p >> 24));
            // An exact match, so half-covered edge pixels of the shadow are not counted.
            if (p == 0xFF010101u) ++ink.shadowPixels;
            ink.minX = std::min(ink.minX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxX = std::max(ink.maxX, x);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}

bool samePixels(const Bitmap& a, const Bitmap& b) {
    // Comparing the sizes first also keeps the reads from b within its bounds.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) return false;
    return true;
}

using MrlTextTest = TextTest;

TEST_F(MrlTextTest, NewTextTakesTheDefaultsAndItsShadowLiesOnePixelRightAndBelow) {
    auto text = std::make_shared<MrlText>(10.7, -3.2, 120, "Duvessa");
    EXPECT_EQ(text->x, 10);
    // Expected through the engine's own floor, so a negative position follows its rounding rule.
    EXPECT_EQ(text->y, mirel::MrlUtil::floor(-3.2));
    EXPECT_EQ(text->getFont(), "FontDungeon");
    EXPECT_EQ(text->getSize(), 12);
    EXPECT_EQ(text->getColor(), 0xFFFFFFu);
    EXPECT_EQ(text->getShadow(), 0x010101u);
    EXPECT_EQ(text->width, 120);

    Ink shaded = inkOf(*text->getPixels());
    ASSERT_GT(shaded.pixels, 20);
    EXPECT_GT(shaded.shadowPixels, 0);
    EXPECT_EQ(shaded.maxAlpha, 255);

    text->setShadow(0);
    Ink plain = inkOf(*text->getPixels());
    EXPECT_EQ(plain.shadowPixels, 0);
    // The glyphs stay where they were, so left and top don't move. The shadow added one column on
    // the right and one row at the bottom, and these go with it.
    EXPECT_EQ(plain.minX, shaded.minX);
    EXPECT_EQ(plain.minY, shaded.minY);
    EXPECT_EQ(plain.maxX + 1, shaded.maxX);
    EXPECT_EQ(plain.maxY + 1, shaded.maxY);
    // What the sprite copies to the screen is the finished picture.
    Ink frame = inkOf(*text->getFramePixels());
    EXPECT_EQ(frame.pixels, plain.pixels);
}

TEST_F(MrlTextTest, HeightIsTheSumOfTheLineHeightsPlusFour) {
    auto text = std::make_shared<MrlText>(0, 0, 60, "one two three four five six seven", true,
                                          "FontAnonymousPro", 12);
    const auto& tf = *text->_tf;
    // The width of 60 has to wrap the text, or the sum below would cover too few lines to prove
    // anything.
    ASSERT_GE(tf.numLines(), 3);
    double sum = 0;
    for (int i = 0; i < tf.numLines(); ++i)
        sum += tf.lineMetrics(i).height;
    EXPECT_DOUBLE_EQ(text->height, sum + 4);
    // height keeps its fraction while frame and bitmap are cut to whole pixels: a sum of 41.4
    // would give a height of 45.4 and a bitmap 45 high.
    EXPECT_EQ(text->frameHeight, int(std::floor(sum + 4)));
    EXPECT_EQ(text->getPixels()->height(), int(std::floor(sum + 4)));
    EXPECT_EQ(text->getPixels()->width(), 60);
    // The field never clips the text it measured.
    EXPECT_GE(tf.height(), text->height);

    auto single = std::make_shared<MrlText>(0, 0, 60, "one", true, "FontAnonymousPro", 12);
    EXPECT_DOUBLE_EQ(single->height, single->_tf->lineMetrics(0).height + 4);
    EXPECT_LT(single->height, text->height);
}

TEST_F(MrlTextTest, OneCentredLineIsTheLeftPictureShiftedByHalfTheSpareWidth) {
    // Even and odd widths, so that the spare width is halved with and without a remainder.
    for (int width : {100, 101, 57}) {
        auto left = std::make_shared<MrlText>(0, 0, width, "Gold", true, "FontAnonymousPro", 14, 0xC2AC30);
        auto centred =
            std::make_shared<MrlText>(0, 0, width, "Gold", true, "FontAnonymousPro", 14, 0xC2AC30, "center");
        ASSERT_EQ(centred->_tf->numLines(), 1);
        const int shift = int(std::floor((width - centred->_tf->lineMetrics(0).width) / 2));
        ASSERT_GT(shift, 0);
        const Bitmap& a = *left->getPixels();
        const Bitmap& b = *centred->getPixels();
        int compared = 0;
        for (int y = 0; y < a.height(); ++y) {
            // Stops where x + shift would leave the centred picture.
            for (int x = 0; x + shift < a.width(); ++x) {
                ASSERT_EQ(a.getPixel32(x, y), b.getPixel32(x + shift, y)) << width << " at " << x << "," << y;
                if (a.getPixel32(x, y) >> 24) ++compared;
            }
        }
        // Makes sure real ink was compared and not just empty background.
        EXPECT_GT(compared, 10);
        // Outside a draw the text carries its base format again.
        EXPECT_EQ(centred->_tf->format().align, platform::TextAlign::CENTER);
    }
}

TEST_F(MrlTextTest, OnlyLayoutChangesMakeNewBitmaps) {
    auto text = std::make_shared<MrlText>(0, 0, 80, "Level 3");
    auto pixels = text->getPixels();
    text->setText("Level 3");
    // The bitmap itself is compared, not its content. Setting the same text, another alignment or
    // another shadow redraws into the existing one.
    EXPECT_EQ(text->getPixels(), pixels);
    text->setAlignment("right");
    EXPECT_EQ(text->getPixels(), pixels);
    text->setShadow(0x000001);
    EXPECT_EQ(text->getPixels(), pixels);
    text->setText("Level 4");
    EXPECT_NE(text->getPixels(), pixels);
    pixels = text->getPixels();
    // The size changes the layout as new text does, so a new bitmap is made.
    text->setSize(16);
    EXPECT_NE(text->getPixels(), pixels);
}

TEST_F(MrlTextTest, EmptyTextDrawsNothing) {
    auto text = std::make_shared<MrlText>(0, 0, 50, "x");
    text->setText(std::string());
    EXPECT_EQ(text->getText(), "");
    ASSERT_TRUE(text->getPixels());
    EXPECT_EQ(inkOf(*text->getPixels()).pixels, 0);
    // An empty text still keeps the height of a line on top of the fixed 4.
    EXPECT_GT(text->height, 4);
}

TEST_F(MrlTextTest, AlphaFadesShadowAndGlyphsTogether) {
    auto text = std::make_shared<MrlText>(0, 0, 80, "Fade");
    // A clone, because a redraw that leaves the layout alone reuses the bitmap and would overwrite
    // this picture.
    auto full = text->getPixels()->clone();
    // The strongest glyph alpha without a shadow, needed as the reference for the last check. The
    // shadow is put back afterwards.
    const int fullGlyphAlpha = [&] {
        text->setShadow(0);
        return inkOf(*text->getPixels()).maxAlpha;
    }();
    text->setShadow(0x010101);
    text->setAlpha(0.5);
    const Bitmap& half = *text->getPixels();
    int shadowOnly = 0;
    for (int y = 0; y < full->height(); ++y) {
        for (int x = 0; x < full->width(); ++x) {
            uint32_t p = full->getPixel32(x, y);
            // Up to 2 per channel instead of exactly 1 leaves room for rounding. Pixels where
            // white glyph ink mixes in are brighter and drop out, as do faint ones below alpha 64.
            const bool dark = ((p >> 16) & 0xFF) <= 2 && ((p >> 8) & 0xFF) <= 2 && (p & 0xFF) <= 2;
            if (!dark || (p >> 24) < 64) continue;
            ++shadowOnly;
            // A pixel at 255 has to come out within 1.5 of 127.5. Glyph and shadow faded
            // separately on top of each other would miss this where they overlap.
            EXPECT_NEAR(int(half.getPixel32(x, y) >> 24), int(p >> 24) / 2.0, 1.5) << x << "," << y;
        }
    }
    EXPECT_GT(shadowOnly, 0);

    text->setShadow(0);
    Ink glyphs = inkOf(*text->getPixels());
    ASSERT_GT(glyphs.pixels, 0);
    EXPECT_NEAR(glyphs.maxAlpha, fullGlyphAlpha / 2.0, 1.5);
}

TEST_F(MrlTextTest, FormatWithoutFontKeepsTheFaceAndColourSetsTheTextNotATint) {
    auto text = std::make_shared<MrlText>(0, 0, 80, "Menu", true, "FontAnonymousPro");
    // No font is given, so the face chosen at construction stays while size, colour, alignment and
    // shadow change.
    text->setFormat(std::string(), 15, 0x00FF00, "center", 0);
    EXPECT_EQ(text->getFont(), "FontAnonymousPro");
    EXPECT_EQ(text->getAlignment(), "center");
    EXPECT_EQ(text->getShadow(), 0u);
    const platform::TextFormat copy = text->dtfCopy();
    EXPECT_EQ(copy.font, "FontAnonymousPro");
    EXPECT_EQ(copy.size, 15);
    EXPECT_EQ(copy.color, 0x00FF00u);
    EXPECT_EQ(copy.align, platform::TextAlign::CENTER) << "the copy carries the base alignment";
    // Blue over green tells the two cases apart: multiplied as a tint they would give black, while
    // a replaced text colour gives pure blue.
    text->setColor(0x0000FF);
    EXPECT_EQ(text->getColor(), 0x0000FFu);
    Ink ink = inkOf(*text->getPixels());
    ASSERT_GT(ink.pixels, 0);
    const Bitmap& b = *text->getPixels();
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            // Only fully opaque pixels are held to the exact colour; edge pixels with partial
            // alpha may be rounded.
            if (b.getPixel32(x, y) >> 24 == 255) {
                ASSERT_EQ(b.getPixel32(x, y), 0xFF0000FFu);
            }
        }
    }
}

// "Hello": an end at or past its length (5) becomes 4, so the last character
// is never in the run.
TEST_F(MrlTextTest, BoldRunIsClampedToTheText) {
    // Start and end are compared before clamping. So 2 to 2 and 4 to 1 are refused and leave
    // everything unset, while -4 to -1 is accepted and then clamps to 0 and 0.
    struct Case {
        int start, end;
        bool set;
        int wantStart, wantEnd;
    } cases[] = {
        {2, 2, false, 0, 0}, {4, 1, false, 0, 0}, {-3, 2, true, 0, 2}, {1, 99, true, 1, 4},
        {0, 5, true, 0, 4},  {0, 4, true, 0, 4},  {1, 3, true, 1, 3},  {-4, -1, true, 0, 0},
    };
    for (const Case& c : cases) {
        auto text = std::make_shared<MrlText>(0, 0, 100, "Hello", true, "FontAnonymousPro", 16);
        text->setBold(c.start, c.end, "FontAnonymousProB");
        EXPECT_EQ(text->AddBold, c.set) << c.start << "," << c.end;
        EXPECT_EQ(text->boldStart, c.wantStart) << c.start << "," << c.end;
        EXPECT_EQ(text->boldEnd, c.wantEnd) << c.start << "," << c.end;
    }
}

TEST_F(MrlTextTest, BoldRunIsDrawnInItsFontAndUndoneAfterTheDraw) {
    auto plain = std::make_shared<MrlText>(0, 0, 100, "Hello", true, "FontAnonymousPro", 16);
    auto bold = std::make_shared<MrlText>(0, 0, 100, "Hello", true, "FontAnonymousPro", 16);
    // Without shadows the pixel counts compare glyph ink alone.
    bold->setShadow(0);
    plain->setShadow(0);
    bold->setBold(0, 5, "FontAnonymousProB");
    EXPECT_GT(inkOf(*bold->getPixels()).pixels, inkOf(*plain->getPixels()).pixels);
    // The run is put on the field for the draw and taken off again, so none is left between draws.
    EXPECT_FALSE(bold->_tf->hasBoldRun());

    auto allButLast = std::make_shared<MrlText>(0, 0, 100, "Hello", true, "FontAnonymousPro", 16);
    allButLast->setShadow(0);
    allButLast->setBold(0, 4, "FontAnonymousProB");
    // An end of 5 is clamped to 4, so both runs cover "Hell" and give the same picture.
    EXPECT_TRUE(samePixels(*allButLast->getPixels(), *bold->getPixels()))
        << "the run to the end stops before 'o'";
}

TEST_F(MrlTextTest, KillEndsTheTextForGood) {
    auto text = std::make_shared<MrlText>(0, 0, 50, "gone");
    text->kill();
    EXPECT_FALSE(text->exists);
    EXPECT_EQ(text->getText(), "");
    EXPECT_FALSE(text->_tf);
    EXPECT_FALSE(text->getPixels());
    EXPECT_FALSE(text->getFramePixels());
    // After kill, setters and a further destroy must do nothing, even though field and bitmaps are
    // gone.
    text->setText("again");
    text->destroy();
    EXPECT_EQ(text->getText(), "");
}

TEST_F(MrlTextTest, AKillThatLetsGoOfTheLastOwnerEndsCleanly) {
    mirel::MrlState screen;
    screen.create();
    MrlGraphics::_state = &screen;
    auto text = std::make_shared<MrlText>(0, 0, 50, "gone");
    std::weak_ptr<MrlText> watch = text;
    // A raw pointer, since an owning one would keep the text alive and hide the case being
    // checked.
    MrlText* raw = text.get();
    screen.add(text);
    text.reset();
    // As from the text's own listener or timer: only the screen holds it.
    raw->kill();
    EXPECT_TRUE(watch.expired());
    // The screen lives on this function's stack, so the static pointer to it is cleared before it
    // goes.
    MrlGraphics::_state = nullptr;
    screen.destroy();
}

} // namespace
