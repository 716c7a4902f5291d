/*
 * Checks the number, random, colour and text helpers of MrlUtil against worked values. Some depend
 * on shared state that a test must set first: random() reads and advances MrlUtil::_seed,
 * computeVelocity takes its time step from MrlGraphics::elapsed, and the integer draws are made
 * repeatable by seeding platform::Random.
 */
#include "mirel/MrlUtil.h"
#include "EngineFixture.h"
#include "platform/Bitmap.h"
#include "platform/Random.h"

#include <cmath>
#include <map>
#include <stdexcept>

using namespace mirel;

class MrlUtilTest : public EngineTest {};

// Whole numbers and positive fractions behave as usual, but negative fractions land one lower than
// with the standard functions: -2.5 gives -4 and -3 instead of -3 and -2. The two sets are not
// interchangeable.
TEST_F(MrlUtilTest, FloorAndCeilGoFurtherDownForNegativeFractions) {
    struct Case {
        double v;
        int floor, ceil;
    } cases[] = {{-0.5, -2, -1}, {-2, -2, -2},   {2.7, 2, 3}, {0, 0, 0},
                 {2.1, 2, 3},    {-2.5, -4, -3}, {3, 3, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(MrlUtil::floor(c.v), c.floor) << c.v;
        EXPECT_EQ(MrlUtil::ceil(c.v), c.ceil) << c.v;
    }
}

TEST_F(MrlUtilTest, RandomIntInRangeGivesTheEndsHalfAsOften) {
    platform::Random::seed(1234);
    std::map<int, int> counts;
    const int draws = 200000;
    for (int i = 0; i < draws; ++i)
        ++counts[MrlUtil::randomIntInRange(1, 6)];
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, 1);
    EXPECT_EQ(counts.rbegin()->first, 6);
    for (auto [value, n] : counts) {
        // These are the shares of a value spread evenly over 1 to 6 and then rounded: 2 takes 1.5
        // to 2.5, one fifth of the span, while 1 takes only 1 to 1.5.
        double expected = (value == 1 || value == 6) ? 0.1 : 0.2;
        EXPECT_NEAR(n / double(draws), expected, 0.01) << value;
    }
}

TEST_F(MrlUtilTest, RandomIntStaysBelowN) {
    platform::Random::seed(7);
    for (int i = 0; i < 10000; ++i) {
        int r = MrlUtil::randomInt(3);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3);
    }
    std::vector<int> one{42};
    EXPECT_EQ(MrlUtil::getRandomElement(one), 42);
    EXPECT_FALSE(MrlUtil::getRandomElement(std::vector<int>{}).has_value());
}

TEST_F(MrlUtilTest, SeededGeneratorFollowsItsFormula) {
    double seed = 0.5;
    double r = MrlUtil::randomize(seed);
    // floor(0.5 * 2147483647) = 1073741823; times 69621 wrapped to 32 bits.
    int32_t p = static_cast<int32_t>(static_cast<uint32_t>(uint64_t(69621) * uint64_t(1073741823)));
    // p is 1073672203 here, so r is about 0.49997.
    EXPECT_DOUBLE_EQ(r, (p % 2147483647) / 2147483647.0);
    EXPECT_DOUBLE_EQ(MrlUtil::mutate(0.75, 0.5), 0.25);
    MrlUtil::_seed = seed;
    EXPECT_DOUBLE_EQ(MrlUtil::random(), r);
    // The number is drawn from the old seed, and then mixed into it for the next call.
    EXPECT_DOUBLE_EQ(MrlUtil::_seed, MrlUtil::mutate(seed, r));
}

// With a step of 0.1, a drag of 100 takes off 10 and stops at 0 instead of changing sign.
// Acceleration switches drag off: 100 x 0.1 = 10, not 5. A maximum of exactly 10000 means no
// limit, while 9999 clamps both signs.
TEST_F(MrlUtilTest, ComputeVelocity) {
    MrlGraphics::elapsed = 0.1;
    EXPECT_EQ(MrlUtil::computeVelocity(3, 0, 100), 0);
    EXPECT_EQ(MrlUtil::computeVelocity(-3, 0, 100), 0);
    EXPECT_DOUBLE_EQ(MrlUtil::computeVelocity(30, 0, 100), 20);
    EXPECT_DOUBLE_EQ(MrlUtil::computeVelocity(0, 100, 50), 10);
    EXPECT_EQ(MrlUtil::computeVelocity(20000, 0, 0, 10000), 20000);
    EXPECT_EQ(MrlUtil::computeVelocity(20000, 0, 0, 9999), 9999);
    EXPECT_EQ(MrlUtil::computeVelocity(-20000, 0, 0, 9999), -9999);
}

TEST_F(MrlUtilTest, GeometryHelpers) {
    MrlPoint out = MrlUtil::rotatePoint(1, 0, 0, 0, 90);
    EXPECT_NEAR(out.x, 0, 1e-12);
    EXPECT_NEAR(out.y, 1, 1e-12);
    EXPECT_DOUBLE_EQ(MrlUtil::distance({0, 0}, {3, 4}), 5);
    EXPECT_DOUBLE_EQ(MrlUtil::angleBetween({0, 1}, {1, 0}), M_PI / 2);
}

TEST_F(MrlUtilTest, Colours) {
    auto rgb = MrlUtil::colorRGB(0x12AB34);
    EXPECT_EQ(rgb[0], 0x12);
    EXPECT_EQ(rgb[1], 0xAB);
    EXPECT_EQ(rgb[2], 0x34);
    EXPECT_EQ(MrlUtil::colorInt(0x12, 0xAB, 0x34), 0x12AB34);
    EXPECT_EQ(MrlUtil::colorInt(1.5, 0, 0.4), 0x020000);

    auto clear = platform::Bitmap::create(4, 4, true, 0);
    // With no pixel to count the result is 0.
    EXPECT_EQ(MrlUtil::averageColour(*clear), 0);
    auto bmp = platform::Bitmap::create(2, 1, true, 0x00000000);
    bmp->setPixel32(0, 0, 0xFF102030);
    bmp->setPixel32(1, 0, 0xFF305041);
    // Averages are cut, not rounded: blue is (48 + 65) / 2 = 56.5, giving 0x38.
    EXPECT_EQ(MrlUtil::averageColour(*bmp), 0x203838);
    bmp->setPixel32(1, 0, 0x80305040);
    // The half-transparent pixel is left out altogether, not weighted.
    EXPECT_EQ(MrlUtil::averageColour(*bmp), 0x102030);
}

TEST_F(MrlUtilTest, CollectionsAndTexts) {
    std::vector<double> values{1.0, 2.5};
    EXPECT_TRUE(MrlUtil::contains(values, 1));
    EXPECT_FALSE(MrlUtil::contains(values, 2));
    std::map<std::string, double> table{{"a", 1.9}, {"b", 2.2}};
    // Each value is truncated before adding, 1 + 2; the plain sum of 4.1 would give 4.
    EXPECT_EQ(MrlUtil::sumHashInt(table), 3);
    EXPECT_EQ(MrlUtil::capitalizeFirstCharacter("hello world"), "Hello world");
    EXPECT_EQ(MrlUtil::capitalizeFirstCharacter(""), "");
}

TEST_F(MrlUtilTest, NumbersTakeTheirShortestForm) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{3, "3"},     {3.0, "3"}, {0.1, "0.1"}, {-1, "-1"}, {16711680, "16711680"},
                 {2.5, "2.5"}, {0, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(MrlUtil::numberToString(c.v), c.text);
}

TEST_F(MrlUtilTest, EnumToStringOfMissingValueFails) {
    try {
        MrlUtil::enumToString(nullptr);
        // Without this the test would pass when nothing is thrown.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cant parse null enum");
    }
    EXPECT_THROW(MrlUtil::enumToStringArray(nullptr), std::runtime_error);
}
