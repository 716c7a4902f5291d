/*
 * Checks the scaling blit and the fill around a rectangle on tiny pictures written as letters, so
 * that a failure prints as readable rows. A Picture owns the pixels and hands out views that point
 * into them; the calls under test write through such a view, and text() turns the target back into
 * rows to compare.
 */
#include "platform/NearestBlit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Pictures as rows of letters, one pixel each; '.' is the target's
// untouched value.
struct Picture {
    int width, height;
    std::vector<uint32_t> pixels;

    // The first row sets the width, so there must be at least one row and all must be equally
    // long.
    explicit Picture(const std::vector<std::string>& rows)
        : width(int(rows.front().size())), height(int(rows.size())) {
        for (const auto& row : rows)
            for (char c : row)
                pixels.push_back(uint32_t(c));
    }
    Picture(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), uint32_t('.')) {}

    // The last value is the stride, here equal to the width; the stride test builds its views by
    // hand to make them differ.
    PixelRows rows() { return PixelRows{pixels.data(), width, height, width}; }
    ConstPixelRows source() const { return ConstPixelRows{pixels.data(), width, height, width}; }
    std::vector<std::string> text() const {
        std::vector<std::string> out;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x)
                row += char(pixels[size_t(y * width + x)]);
            out.push_back(row);
        }
        return out;
    }
};

} // namespace

// Each target pixel shows the source pixel under its centre, whole-number
// scales and others alike; what lies outside the rectangle or the target is
// left alone.
TEST(NearestBlit, EachTargetPixelTakesTheSourcePixelUnderItsCentre) {
    struct Case {
        const char* name;
        std::vector<std::string> source;
        int targetW, targetH;
        IntRect to;
        std::vector<std::string> want;
    };
    // In "one and a half", the centres 0.5, 1.5 and 2.5 scaled by 2/3 fall at 0.33, 1 and 1.67, so
    // columns 0, 1, 1 give "abb". In "smaller", the centres 0.5 and 1.5 doubled fall at 1 and 3,
    // so "fh" comes from the second row.
    const std::vector<Case> cases = {
        {"same size", {"ab", "cd"}, 2, 2, {0, 0, 2, 2}, {"ab", "cd"}},
        {"twice, placed",
         {"ab", "cd"},
         6,
         5,
         {1, 1, 4, 4},
         {"......", ".aabb.", ".aabb.", ".ccdd.", ".ccdd."}},
        {"three across, twice down", {"ab"}, 6, 2, {0, 0, 6, 2}, {"aaabbb", "aaabbb"}},
        {"one and a half", {"ab", "cd"}, 3, 3, {0, 0, 3, 3}, {"abb", "cdd", "cdd"}},
        {"smaller", {"abcd", "efgh", "ijkl", "mnop"}, 2, 2, {0, 0, 2, 2}, {"fh", "np"}},
        {"cut by the target's edges", {"ab", "cd"}, 3, 3, {-1, -1, 4, 4}, {"abb", "cdd", "cdd"}},
        {"wholly outside", {"ab"}, 2, 1, {2, 0, 2, 1}, {".."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture source(c.source), target(c.targetW, c.targetH);
        blitNearest(source.source(), target.rows(), c.to);
        EXPECT_EQ(target.text(), c.want);
    }
}

// Rows are found through the strides of both pictures, not their widths.
TEST(NearestBlit, FollowsTheStridesOfBothPictures) {
    struct Case {
        IntRect to;
        std::vector<std::string> want;
    };
    // The '#' pixels are padding that must not show, and the target's fifth column is beyond its
    // width and must stay '.'.
    const std::vector<Case> cases = {
        {{0, 0, 4, 4}, {"aabb.", "aabb.", "ccdd.", "ccdd."}},
        {{0, 0, 3, 4}, {"abb..", "abb..", "cdd..", "cdd.."}},
    };
    for (const auto& c : cases) {
        Picture source({"ab##", "cd##"});
        Picture target(5, 4);
        blitNearest(ConstPixelRows{source.pixels.data(), 2, 2, 4}, PixelRows{target.pixels.data(), 4, 4, 5},
                    c.to);
        EXPECT_EQ(target.text(), c.want) << c.to.width;
    }
}

TEST(NearestBlit, FillOutsideLeavesOnlyTheKeptRectangle) {
    Picture target({"aaaa", "aaaa", "aaaa"});
    fillOutside(target.rows(), {1, 1, 2, 1}, uint32_t('#'));
    EXPECT_EQ(target.text(), (std::vector<std::string>{"####", "#aa#", "####"}));
    // The kept rectangle lies wholly outside the 4 x 3 picture, so nothing is spared.
    fillOutside(target.rows(), {5, 5, 1, 1}, uint32_t('-'));
    EXPECT_EQ(target.text(), (std::vector<std::string>{"----", "----", "----"}));
}
