/*
 * Checks how a sprite sheet numbers its names and how a numbered frame is cut from a scaled sheet.
 * Numbering runs on from row to row, and the same numbers serve as frame numbers for a sprite.
 */
#include "mirel/MrlSpriteSheet.h"
#include "EngineFixture.h"
#include "TestImages.h"

using namespace mirel;

class MrlSpriteSheetTest : public EngineTest {};

TEST_F(MrlSpriteSheetTest, NamesAreNumberedAcrossRows) {
    // Counting starts at 0 and the first row uses 0..3, so "shoes" opens the second row at 4 and
    // "weapon" gets 7.
    auto idx = MrlSpriteSheet::initSpriteIndexes(
        0, {{"grey_destroy", "jewelry", "hat", "destroy"}, {"shoes", "armor", "gloves", "weapon"}});
    EXPECT_EQ(idx["shoes"], 4);
    EXPECT_EQ(idx["weapon"], 7);
    EXPECT_EQ(idx["grey_destroy"], 0);

    std::vector<std::string> row1, row2;
    for (int i = 0; i < 11; ++i)
        row1.push_back("red_" + std::to_string(i));
    row1[0] = "red_up";
    row1[10] = "red_door_open";
    for (int i = 0; i < 11; ++i)
        row2.push_back("blue_" + std::to_string(i));
    row2[0] = "blue_up";
    // With a first number of 1, the eleven names of row one take 1..11 and "blue_up" follows at
    // 12. Number 0 stays free, which lets it stand for a name not found; lookup is case-sensitive.
    MrlSpriteSheet tiles(platform::Bitmap::create(16, 16), {row1, row2}, 1);
    EXPECT_EQ(tiles.getSpriteIndex("red_up"), 1);
    EXPECT_EQ(tiles.getSpriteIndex("red_door_open"), 11);
    EXPECT_EQ(tiles.getSpriteIndex("blue_up"), 12);
    EXPECT_EQ(tiles.getSpriteIndex("RED_UP"), 0);
    EXPECT_EQ(tiles.getSpriteIndex("missing"), 0);
    ASSERT_TRUE(tiles.bitmap);
}

TEST_F(MrlSpriteSheetTest, GetSpriteScalesSquareFrames) {
    mirel::MrlImageClass sheet{"dv.NumberedSheet", [] {
                                   return std::make_shared<MrlSpriteSheet>(
                                              testimages::makeNumbered(64, 32, 16, 16),
                                              std::vector<std::vector<std::string>>{})
                                       ->bitmap;
                               }};
    auto s = MrlSpriteSheet::getSprite(sheet, 6, 16, 2);
    EXPECT_EQ(s->frameWidth, 32);
    EXPECT_EQ(s->frameHeight, 32);
    EXPECT_EQ(s->getFrame(), 6);
    EXPECT_EQ(s->x, 0);
    // Frame 6 of the 128-wide scaled picture lies at (64, 32): colour 6.
    EXPECT_EQ(s->getFramePixels()->getPixel32(5, 5), 0xFF000006u);
    // The white corner pixel of the source frame grows to 2 x 2 at scale 2, so (1, 1) is still
    // white and (2, 2) is the first body pixel on the diagonal.
    EXPECT_EQ(s->getFramePixels()->getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(s->getFramePixels()->getPixel32(2, 2), 0xFF000006u);
}
