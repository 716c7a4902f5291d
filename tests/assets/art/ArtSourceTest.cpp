/*
 * Loads small art sources from strings into ArtSource and checks the result. The first test loads
 * palettes, frames, derived frames and a sheet from one text, then renders frames by name and
 * compares single pixels and the sheet's fields. The second expects a std::runtime_error from each
 * malformed text, thrown by loadText when the text itself is wrong and by render when a name or
 * colour does not resolve.
 */
#include "ArtSource.h"

#include <gtest/gtest.h>

#include <stdexcept>

using art::ArtSource;

namespace {

const char* source = R"(
palette main
K 000000
r ff0000
g 00ff00

palette blue : main
r 0000ff

frame dot
.r
rK

frame mark
K.
..

derive both = dot + mark at 1,0
derive recoloured = dot palette blue
derive mirrored = dot flip
empty 2x2 nothing

sheet Test cell 2 2 cols 2 start 1
  dot recoloured
  shown=mirrored
end
)";

} // namespace

TEST(ArtSourceTest, FramesLayersAndRecolouring) {
    ArtSource src;
    src.loadText(source, "test.art");
    art::Image dot = src.render("dot");
    ASSERT_EQ(dot.w, 2);
    ASSERT_EQ(dot.h, 2);
    // '.' comes out as 0, fully transparent. Palette colours become opaque 0xAARRGGBB, so ff0000
    // reads 0xFFFF0000.
    EXPECT_EQ(dot.at(0, 0), 0u);
    EXPECT_EQ(dot.at(1, 0), 0xFFFF0000u);
    EXPECT_EQ(dot.at(1, 1), 0xFF000000u);
    // A child palette keeps the entries it does not set.
    art::Image blue = src.render("recoloured");
    EXPECT_EQ(blue.at(1, 0), 0xFF0000FFu);
    EXPECT_EQ(blue.at(1, 1), 0xFF000000u);
    // Layers are drawn bottom first; "at" moves one, clipped to the first.
    art::Image both = src.render("both");
    // The K of mark sits at 0,0 and is moved to 1,0, where it covers the red of dot. The red at
    // 0,1 has no pixel above it and stays.
    EXPECT_EQ(both.at(1, 0), 0xFF000000u);
    EXPECT_EQ(both.at(0, 1), 0xFFFF0000u);
    EXPECT_EQ(src.render("mirrored").at(0, 0), 0xFFFF0000u);
    EXPECT_TRUE(src.render("nothing").empty());
    ASSERT_EQ(src.sheets().size(), 1u);
    const auto& sheet = src.sheets()[0];
    EXPECT_EQ(sheet.start, 1);
    EXPECT_EQ(sheet.cols, 2);
    EXPECT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[1][0], "shown=mirrored");
}

TEST(ArtSourceTest, MalformedSourcesNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"frame a\n..\n...\n", "test.art:3: rows of unequal width in a"},
        {"frame a\n..\n\nframe a\n..\n", "test.art:4: frame defined twice: a"},
        {"palette p\nK 12345\n", "test.art:2: bad colour 12345"},
        {"palette p\nK 12345g\n", "test.art:2: bad colour 12345g"},
        {"sheet S cell 2 2 cols 0\nend\n", "test.art:1: cols must be a positive number: 0"},
        {"sheet S cell 2 x\nend\n", "test.art:1: cell height must be a positive number: x"},
        {"sheet S scale -2\nend\n", "test.art:1: scale must be a positive number: -2"},
        {"empty 0x4 a\n", "test.art:1: empty WxH NAME..."},
        {"sheet S cell 2 2 cols 1\n  a\n", "sheet without end"},
        {"picture x\n", "test.art:1: unknown block: picture"},
    };
    for (const Case& c : cases) {
        ArtSource src;
        try {
            src.loadText(c.text, "test.art");
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A colour the palette lacks, and a frame nobody defined, fail when drawn.
    ArtSource src;
    // Loading must succeed here; the unknown z matters only once the frame is drawn.
    src.loadText("palette main\nK 000000\n\nframe a\nKz\n", "test.art");
    EXPECT_THROW(src.render("a"), std::runtime_error);
    EXPECT_THROW(src.render("missing"), std::runtime_error);
    src.loadText("derive b = c\nderive c = b at 1,0\n", "loop.art");
    EXPECT_THROW(src.render("b"), std::runtime_error);
}
