/*
 * Checks the operations that rewrite a sprite's picture: stamping one sprite onto another, baking
 * its transform into pixels, scaling it to cover the stage and loading a grid of pre-turned
 * copies. The tests look at two steps of the data, getPixels() for the source picture and
 * getFramePixels() for the frame shown. Global state takes part too: baking must leave the render
 * quality as it was, and full-screen scaling needs a stage beforehand.
 */
#include "ScreenFixture.h"
#include "TestImages.h"
#include "mirel/MrlSprite.h"
#include "platform/Display.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mirel;

class MrlSpriteStampTest : public ScreenTest {};

TEST_F(MrlSpriteStampTest, PlainStampMergesTheBrushAndShowsAtOnce) {
    MrlSprite picture;
    picture.createGraphic(64, 64, 0xFF0000FF);
    MrlSprite brush;
    // Alpha 0x80 is 128 of 255, so red ends near 128 and the blue underneath near 255 - 128 = 127.
    // The tolerance of 1 allows for rounding in the blend.
    brush.createGraphic(32, 32, 0x80FF0000);
    picture.draw(brush, 16, 10);
    const uint32_t merged = picture.getPixels()->getPixel32(16, 10);
    EXPECT_EQ(merged >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((merged >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(static_cast<int>(merged & 0xFF), 127, 1);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 16 && x <= 47 && y >= 10 && y <= 41;
            ASSERT_EQ(picture.getPixels()->getPixel32(x, y), inside ? merged : 0xFF0000FFu) << x << "," << y;
            // The shown frame must match the picture without a call to calcFrame(), so draw() has
            // to refresh it.
            ASSERT_EQ(picture.getFramePixels()->getPixel32(x, y), picture.getPixels()->getPixel32(x, y));
        }
    EXPECT_EQ(picture._flashRect2, (platform::IntRect{0, 0, 64, 64}));
}

TEST_F(MrlSpriteStampTest, StampCarriesTheBrushAsShown) {
    auto image = testimages::gradientClass(8, 8);
    MrlSprite brush(0, 0, &image);
    brush.setFacing(MrlSprite::LEFT);
    brush.setColor(0x00FF00);
    MrlSprite picture;
    picture.createGraphic(16, 16, 0xFF000000);
    picture.draw(brush, 4, 4);
    // Picture pixel (4, 5) is brush pixel (0, 1). Facing left turns its column into 7 - 0 = 7, and
    // the green tint keeps just alpha and green, hence the mask.
    EXPECT_EQ(picture.getPixels()->getPixel32(4, 5), testimages::gradient(7, 1) & 0xFF00FF00u);
    EXPECT_EQ(picture.getPixels()->getPixel32(3, 5), 0xFF000000u);

    // Scaled brushes take the transformed path about their origin: an 8 x 8
    // brush at scale 2 stamped at (4, 4) covers 0..15.
    MrlSprite white;
    white.createGraphic(8, 8, 0xFFFFFFFF);
    white.scale = MrlPoint(2, 2);
    MrlSprite big;
    big.createGraphic(24, 24, 0xFF000000);
    // The brush's origin (4, 4) lands on (8, 8) and stays fixed. Half the doubled width is 8, so
    // the square runs from 0 up to, but not including, 16.
    big.draw(white, 4, 4);
    EXPECT_EQ(big.getPixels()->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(big.getPixels()->getPixel32(15, 15), 0xFFFFFFFFu);
    EXPECT_EQ(big.getPixels()->getPixel32(16, 16), 0xFF000000u);
    // A turned brush too: a quarter turn of a square about its centre covers the same square.
    white.scale = MrlPoint(1, 1);
    // The origin now lands on (12, 12), and the turned square covers 8..15 on both axes, which
    // leaves column 16 black.
    white.angle = 90;
    MrlSprite turned;
    turned.createGraphic(24, 24, 0xFF000000);
    turned.draw(white, 8, 8);
    EXPECT_EQ(turned.getPixels()->getPixel32(8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(turned.getPixels()->getPixel32(15, 15), 0xFFFFFFFFu);
    EXPECT_EQ(turned.getPixels()->getPixel32(16, 12), 0xFF000000u);
}

TEST_F(MrlSpriteStampTest, BakingKeepsThePictureWhereItWasDrawn) {
    // Sets a known quality first, so the check after baking shows that the global setting is
    // handed back unchanged.
    platform::setRenderQuality(platform::Quality::LOW);
    MrlSprite s(10, 20);
    s.createGraphic(64, 64, 0xFFFFFFFF);
    s.scale = MrlPoint(1, 0.44);
    s.setAlpha(0.6);
    s.bakeCurrent();
    EXPECT_EQ(s.getPixels()->width(), 64);
    // 64 * 0.44 = 28.16, which takes 29 rows to hold.
    EXPECT_EQ(s.getPixels()->height(), 29);
    EXPECT_EQ(s.width, 64);
    EXPECT_EQ(s.height, 29);
    EXPECT_DOUBLE_EQ(s.x, 10);
    // Scaling kept the origin at row 32 in place, so the drawn top edge was 32 - 32 * 0.44 = 17.92
    // below y. Baking moves y there, because the new picture is drawn at scale 1.
    EXPECT_NEAR(s.y, 20 + 17.92, 1e-9);
    // Scale and alpha return to neutral, otherwise the next draw would apply them a second time on
    // top of the baked pixels. The origin moves to the new centre, 29 / 2 = 14.5.
    EXPECT_EQ(s.scale.x, 1);
    EXPECT_EQ(s.scale.y, 1);
    EXPECT_EQ(s.getAlpha(), 1);
    EXPECT_EQ(s.origin.y, 14.5);
    // 60 % opacity is now in the pixels, across the whole scaled height.
    for (int y : {0, 14, 27}) {
        const uint32_t p = s.getPixels()->getPixel32(32, y);
        EXPECT_NEAR(static_cast<int>(p >> 24), 153, 2) << y;
    }
    EXPECT_EQ(platform::renderQuality(), platform::Quality::LOW);

    // Unscaled, baking only moves tint and alpha into the pixels.
    MrlSprite plain(3, 4);
    plain.createGraphic(8, 8, 0xFFFFFFFF);
    plain.setColor(0xFF0000);
    plain.bakeCurrent();
    EXPECT_EQ(plain.getPixels()->getPixel32(7, 7), 0xFFFF0000u);
    EXPECT_EQ(plain.x, 3);
    EXPECT_EQ(plain.y, 4);
}

TEST_F(MrlSpriteStampTest, FullscreenCoversTheStageCentred) {
    MrlSprite s;
    s.createGraphic(640, 480, 0xFF336699);
    // Without a stage there is no size to scale to, so the call throws.
    EXPECT_THROW(s.scaleFullscreen(), std::runtime_error);
    auto stage = std::make_shared<platform::Stage>(800, 480);
    MrlGraphics::_stage = stage;
    // The larger ratio wins: 800 / 640 = 1.25 against 480 / 480 = 1. The picture becomes 800 x 600
    // and is centred at y = (480 - 600) / 2 = -60; scale reads 1 because the result is baked.
    s.scaleFullscreen();
    EXPECT_EQ(s.getPixels()->width(), 800);
    EXPECT_EQ(s.getPixels()->height(), 600);
    EXPECT_NEAR(s.x, 0, 1e-9);
    EXPECT_NEAR(s.y, -60, 1e-9);
    EXPECT_EQ(s.scale.x, 1);
    EXPECT_EQ(s.getPixels()->getPixel32(0, 0), 0xFF336699u);
    EXPECT_EQ(s.getPixels()->getPixel32(799, 599), 0xFF336699u);
    // A picture of size zero gives no ratio to compute, so its scale must stay at 1.
    MrlSprite empty;
    empty.setPixels(platform::Bitmap::create(0, 0));
    empty.scaleFullscreen();
    EXPECT_EQ(empty.scale.x, 1);
}

TEST_F(MrlSpriteStampTest, PreRotationGridAndFrames) {
    // The step is 360 / rotations. Ten rotations fill 3 rows of 4 cells with two left over, and
    // autoBuffer widens the cell from 8 to 12, which holds the square's diagonal of about 11.3.
    struct Case {
        int rotations;
        bool autoBuffer;
        int rows, columns, cell;
        double step;
    } cases[] = {{16, false, 4, 4, 8, 22.5},
                 {10, false, 3, 4, 8, 36},
                 {16, true, 4, 4, 12, 22.5},
                 {1, false, 1, 1, 8, 360}};
    for (const auto& c : cases) {
        auto image = testimages::gradientClass(8, 8);
        MrlSprite s;
        s.loadRotatedGraphic(image, c.rotations, -1, false, c.autoBuffer);
        EXPECT_EQ(s.getPixels()->width(), c.columns * c.cell) << c.rotations;
        EXPECT_EQ(s.getPixels()->height(), c.rows * c.cell);
        EXPECT_EQ(s.frameWidth, c.cell);
        EXPECT_EQ(s.width, c.cell);
        EXPECT_DOUBLE_EQ(s._bakedRotation, c.step);
        EXPECT_EQ(s.getFrame(), 0);
    }
    auto image = testimages::gradientClass(8, 8);
    MrlSprite s;
    s.loadRotatedGraphic(image);
    // Cell 0 holds the image unturned; cell 4 (90 degrees) the quarter turn.
    EXPECT_EQ(s.getPixels()->getPixel32(0, 0), testimages::gradient(0, 0));
    EXPECT_EQ(s.getPixels()->getPixel32(7, 7), testimages::gradient(7, 7));
    // Cell 4 opens the second row of the grid at (0, 8). A clockwise quarter turn takes the
    // image's top left pixel to the top right, (7, 0) within the cell.
    EXPECT_EQ(s.getPixels()->getPixel32(7, 8), testimages::gradient(0, 0));
    // The angle is wrapped to 0..359, cut to whole degrees and divided by 22.5, rounding down. So
    // -10 becomes 350 and gives 15, while 22.9 is cut to 22 and stays in frame 0 although 23 gives
    // 1.
    struct Turn {
        double angle;
        int frame;
    } turns[] = {{-10, 15}, {370, 0}, {23, 1}, {22.9, 0}, {359.9, 15}, {-720, 0}, {95, 4}};
    for (const auto& t : turns) {
        s.angle = t.angle;
        s.update();
        EXPECT_EQ(s.getFrame(), t.frame) << t.angle;
    }
    // With 10 rotations in 3 x 4 cells no angle reaches the last two cells.
    MrlSprite ten;
    ten.loadRotatedGraphic(image, 10);
    int highest = 0;
    // The sweep crosses negative and multiple turns. The largest whole degree, 359, gives 359 / 36
    // = 9 after rounding down, which is the last filled cell.
    for (double a = -720; a < 720; a += 0.5) {
        ten.angle = a;
        ten.update();
        highest = std::max(highest, ten.getFrame());
    }
    EXPECT_EQ(highest, 9);
    // A turned pre-rotated sprite draws by plain copy of its frame.
    s.angle = 95;
    s.update();
    // Pixel (7, 0) of frame 4 should land at (107, 50). Applying the 95 degrees again while
    // drawing would move it elsewhere.
    s.x = 100;
    s.y = 50;
    s.render();
    EXPECT_EQ(screen->getPixel32(107, 50), testimages::gradient(0, 0));
    // Any other load ends pre-rotation.
    s.createGraphic(4, 4);
    EXPECT_EQ(s._bakedRotation, 0);
    // Pre-rotation is switched on again so that setPixels() has a step to clear; createGraphic()
    // has already reset the first one.
    s.loadRotatedGraphic(image, 4);
    s.setPixels(platform::Bitmap::create(4, 4));
    EXPECT_EQ(s._bakedRotation, 0);
    EXPECT_THROW(s.loadRotatedGraphic(image, 0), std::invalid_argument);
}

TEST_F(MrlSpriteStampTest, PreRotationOfOneFrame) {
    // A strip of four 8 x 8 frames whose frame n is filled with 0xFF0000nn.
    MrlImageClass strip{"dv.TestStrip", [] { return testimages::makeNumbered(32, 8, 8, 8); }};
    MrlSprite s;
    s.loadRotatedGraphic(strip, 4, 2);
    // Four rotations make a 2 x 2 grid of 8-pixel cells.
    EXPECT_EQ(s.getPixels()->width(), 16);
    EXPECT_EQ(s.getPixels()->getPixel32(3, 3), 0xFF000002u);
    EXPECT_EQ(s.getPixels()->getPixel32(0, 0), 0xFFFFFFFFu);
    // Frames are squares of the image's height; past the image's width the
    // frame wraps a row of that height down, which lies below the image.
    MrlImageClass sheet{"dv.TestSheet", [] { return testimages::makeNumbered(32, 16, 8, 8); }};
    MrlSprite t;
    // Frame 1 is the 16 x 16 square starting at x = 16. Its pixel (3, 3) comes from numbered cell
    // 2, and (11, 11) is sheet pixel (27, 11), in cell 7.
    t.loadRotatedGraphic(sheet, 1, 1);
    EXPECT_EQ(t.getPixels()->width(), 16);
    EXPECT_EQ(t.getPixels()->getPixel32(3, 3), 0xFF000002u);
    EXPECT_EQ(t.getPixels()->getPixel32(11, 11), 0xFF000007u);
    // Frame 2 would start at x = 32, the sheet's full width, so it wraps to (0, 16), past the last
    // row, and reads as transparent.
    t.loadRotatedGraphic(sheet, 1, 2);
    EXPECT_EQ(t.getPixels()->getPixel32(3, 3), 0u);
}

// Sprites loaded from one sheet share its pixels and their frames' until one
// of them is written; the write never shows in the others.
TEST_F(MrlSpriteStampTest, AWriteToOneOfSpritesSharingASheetLeavesTheOthers) {
    const auto drawn = testimages::makeNumbered(32, 16, 16, 16);
    const MrlImageClass sheet{"dv.TestSharedSheet", [drawn] { return drawn->clone(); }};
    MrlSprite brush;
    brush.createGraphic(4, 4, 0xFFFF00FF);
    struct Writer {
        const char* name;
        std::function<void(MrlSprite&)> write;
    };
    // The stamp entry captures brush by reference, so brush must outlive the list. Destroying a
    // sprite counts as a write here, because it gives up pixels the others still use.
    const std::vector<Writer> writers = {
        {"stamp", [&](MrlSprite& s) { s.draw(brush, 2, 2); }},
        {"fill", [](MrlSprite& s) { s.fill(0xFF00FF00); }},
        {"tint", [](MrlSprite& s) { s.setColor(0x00FF00); }},
        {"fade", [](MrlSprite& s) { s.setAlpha(0.5); }},
        {"released", [](MrlSprite& s) { s.destroy(); }},
    };
    for (const auto& writer : writers) {
        for (int facing : {MrlSprite::RIGHT, MrlSprite::LEFT}) {
            SCOPED_TRACE(std::string(writer.name) + (facing == MrlSprite::LEFT ? " facing left" : ""));
            std::vector<MrlSpritePtr> sprites;
            for (int i = 0; i < 3; ++i) {
                auto s = std::make_shared<MrlSprite>();
                s->loadGraphic(sheet, true, false, 16, 16, false, 2, 2);
                s->setFacing(facing);
                s->setFrame(1);
                sprites.push_back(s);
            }
            // The sprites hold different bitmap objects over common pixel storage, and that
            // storage has to split when one of them is written.
            EXPECT_NE(sprites[0]->getPixels(), sprites[1]->getPixels());
            EXPECT_TRUE(sprites[1]->getPixels()->sharesPixels());
            EXPECT_TRUE(sprites[1]->getFramePixels()->sharesPixels());
            // Deep snapshots have to be taken before the write, or they could not reveal a change
            // that leaked through the shared storage.
            const auto picture = sprites[1]->getPixels()->clone();
            const auto frame = sprites[1]->getFramePixels()->clone();
            writer.write(*sprites[0]);
            for (const auto& other : {sprites[1], sprites[2]})
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x) {
                        ASSERT_EQ(other->getFramePixels()->getPixel32(x, y), frame->getPixel32(x, y));
                        ASSERT_EQ(other->getPixels()->getPixel32(x, y), picture->getPixel32(x, y));
                    }
            // The frame shown is frame 1 as loaded, mirrored when facing left.
            const int corner = facing == MrlSprite::LEFT ? 31 : 0;
            EXPECT_EQ(sprites[2]->getFramePixels()->getPixel32(corner, 0), 0xFFFFFFFFu);
            EXPECT_EQ(sprites[2]->getFramePixels()->getPixel32(15, 15), 0xFF000001u);
        }
    }
}
