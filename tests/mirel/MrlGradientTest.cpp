/*
 * Checks gradient images by reading single pixels back and comparing their channels with values
 * worked out by hand. The first test fixes how missing ratios and alphas are filled in; later ones
 * draw rectangles and circles and lean on that filling when a list is empty or short. Colours go
 * in as 0xRRGGBB and pixels come out as 0xAARRGGBB, so alpha is the top byte.
 */
#include "mirel/MrlGradient.h"
#include "EngineFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>

using namespace mirel;

namespace {

int alphaOf(uint32_t c) {
    return static_cast<int>(c >> 24);
}

class MrlGradientTest : public EngineTest {};

} // namespace

TEST_F(MrlGradientTest, EvenSpreadOfRatios) {
    EXPECT_EQ(MrlGradient::completeRatios(1, {}), (std::vector<int>{0}));
    EXPECT_EQ(MrlGradient::completeRatios(2, {}), (std::vector<int>{0, 255}));
    // Half of 255 is 127.5; the expected 127 shows that the fraction is dropped.
    EXPECT_EQ(MrlGradient::completeRatios(3, {}), (std::vector<int>{0, 127, 255}));
    EXPECT_EQ(MrlGradient::completeRatios(4, {}), (std::vector<int>{0, 85, 170, 255}));
    EXPECT_EQ(MrlGradient::completeRatios(2, {10, 20}), (std::vector<int>{10, 20}));
    EXPECT_EQ(MrlGradient::completeAlphas(3, {0.5}), (std::vector<double>{0.5, 1, 1}));
}

TEST_F(MrlGradientTest, SingleColourFillsTheShape) {
    auto b = MrlGradient::RectData(6, 4, {0x123456}, {}, {0.5});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            uint32_t p = b->getPixel32(x, y);
            ASSERT_NEAR(alphaOf(p), 128, 1);
            ASSERT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x12, 2);
            ASSERT_NEAR(static_cast<int>(p & 0xFF), 0x56, 2);
        }
    auto c = MrlGradient::CircleData(5, {0xFFFFFF});
    EXPECT_EQ(c->getPixel32(5, 5), 0xFFFFFFFFu);
    // The middle of the corner pixel is about 6.4 from the centre, beyond the radius of 5, so it
    // stays clear.
    EXPECT_EQ(c->getPixel32(0, 0), 0u);
}

TEST_F(MrlGradientTest, MissingAlphaCountsAsOpaque) {
    auto b = MrlGradient::RectData(20, 1, {0xFF0000, 0x0000FF}, {}, {0.2});
    // The ramp starts at 0.2 * 255 = 51, but the middle of the first of 20 pixels is already 1/40
    // along it, at about 56, hence the wide margin.
    EXPECT_NEAR(alphaOf(b->getPixel32(0, 0)), 51, 8);
    EXPECT_GT(alphaOf(b->getPixel32(19, 0)), 240);
}

TEST_F(MrlGradientTest, CircleFadesFromHalfAlphaToClear) {
    auto b = MrlGradient::CircleData(25, {0xFFFFFF, 0xFFFFFF}, {}, {0.5, 0});
    ASSERT_EQ(b->width(), 50);
    ASSERT_EQ(b->height(), 50);
    EXPECT_NEAR(alphaOf(b->getPixel32(25, 25)), 127, 3);
    EXPECT_LE(alphaOf(b->getPixel32(25, 0)), 3);
    EXPECT_EQ(b->getPixel32(1, 1), 0u);
}

TEST_F(MrlGradientTest, OddCircleIsCentredInItsSquare) {
    // A radius of 4.5 gives a 9 pixel square centred on the middle of pixel 4, so i and 8 - i
    // mirror each other.
    auto b = MrlGradient::CircleData(4.5, {0xFFFFFF, 0x000000});
    ASSERT_EQ(b->width(), 9);
    ASSERT_EQ(b->height(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(b->getPixel32(i, 4), b->getPixel32(8 - i, 4)) << i;
        EXPECT_EQ(b->getPixel32(4, i), b->getPixel32(4, 8 - i)) << i;
    }
    EXPECT_EQ(b->getPixel32(4, 4) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(MrlGradientTest, SquareWithCornerOfItsSideIsTheCircle) {
    // The last argument is the full width of the corner's curve, not its radius: 20 rounds with a
    // radius of 10.
    auto square = MrlGradient::RectData(20, 20, {0x00FF00}, {}, {}, 0, 20);
    auto circle = MrlGradient::CircleData(10, {0x00FF00});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(square->getPixel32(x, y), circle->getPixel32(x, y)) << x << "," << y;
    EXPECT_EQ(square->getPixel32(0, 0), 0u);
}

TEST_F(MrlGradientTest, QuarterTurnPutsTheFirstColourOnTop) {
    auto b = MrlGradient::RectData(12, 30, {0xFF0000, 0x0000FF}, {}, {}, std::numbers::pi / 2);
    for (int x = 0; x < 12; ++x) {
        uint32_t top = b->getPixel32(x, 0), bottom = b->getPixel32(x, 29);
        EXPECT_GT(static_cast<int>((top >> 16) & 0xFF), 240);
        EXPECT_LT(static_cast<int>(top & 0xFF), 80);
        EXPECT_GT(static_cast<int>(bottom & 0xFF), 240);
        EXPECT_LT(static_cast<int>((bottom >> 16) & 0xFF), 80);
    }
    // Unturned, the same ramp runs across instead.
    auto flat = MrlGradient::RectData(30, 12, {0xFF0000, 0x0000FF});
    EXPECT_GT(static_cast<int>((flat->getPixel32(0, 6) >> 16) & 0xFF), 240);
    EXPECT_GT(static_cast<int>(flat->getPixel32(29, 6) & 0xFF), 240);
}

TEST_F(MrlGradientTest, RatiosPlaceTheColours) {
    // Red held to a quarter of the way, blue from three quarters on.
    auto b = MrlGradient::RectData(100, 1, {0xFF0000, 0x0000FF}, {64, 192});
    EXPECT_EQ(b->getPixel32(10, 0), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(90, 0), 0xFF0000FFu);
    // Pixel 50 is halfway between the two ratios. Averaging the channel values would give about
    // 127 for red and blue alike, so asking for more than 150 demands a brighter blend than that.
    uint32_t mid = b->getPixel32(50, 0);
    EXPECT_GT(static_cast<int>((mid >> 16) & 0xFF), 150);
    EXPECT_GT(static_cast<int>(mid & 0xFF), 150);
}

TEST_F(MrlGradientTest, RectSpriteShowsTheImage) {
    auto s = MrlGradient::Rect(10, 5, {0x00FF00});
    EXPECT_EQ(s->width, 10);
    EXPECT_EQ(s->height, 5);
    EXPECT_EQ(s->getPixels()->getPixel32(3, 3), 0xFF00FF00u);
}
