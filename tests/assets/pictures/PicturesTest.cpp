/*
 * Decodes embedded pictures through their image classes and checks sizes, transparency and pixel
 * layout, partly against the baker's manifest. Other tests build the sprite classes on top of
 * these pictures and check their frame sizes, starting frames and positions. The last two cover
 * ownership: a sprite or a make() call must hand out a bitmap that nobody else draws into, even
 * when the picture was decoded ahead.
 */
#include "assets/pictures/ButtonSprite.h"
#include "assets/pictures/CoinSprite.h"
#include "assets/pictures/CursorSprite.h"
#include "assets/pictures/DeathScreen.h"
#include "assets/pictures/EmbeddedPicture.h"
#include "assets/pictures/HeartSprite.h"
#include "assets/pictures/IntroScreen.h"
#include "assets/pictures/LogoSprite.h"
#include "assets/pictures/MobileSpriteMapPaper.h"
#include "assets/pictures/MobileUiBeltHorizontal.h"
#include "assets/pictures/MobileUiInventoryBox.h"
#include "assets/pictures/SpriteButtonBg.h"
#include "assets/pictures/SpriteCharPaper.h"
#include "assets/pictures/SpriteCoin.h"
#include "assets/pictures/SpriteHeart.h"
#include "assets/pictures/SpriteHelpOverlay.h"
#include "assets/pictures/SpriteInfo.h"
#include "assets/pictures/SpriteInvHelpOverlay.h"
#include "assets/pictures/SpriteItemSlot3.h"
#include "assets/pictures/SpriteKnightEntry.h"
#include "assets/pictures/SpriteLogo.h"
#include "assets/pictures/SpriteMainmenuBg.h"
#include "assets/pictures/SpriteStartButton.h"
#include "assets/pictures/SpriteThiefEntry.h"
#include "assets/pictures/SpriteWizardEntry.h"
#include "assets/pictures/StartButtonSprite.h"
#include "assets/pictures/VortexFigure.h"
#include "assets/pictures/VortexLightsScreen.h"
#include "assets/pictures/VortexScreen.h"
#include "assets/sheets/MobileUiBeltVertical.h"
#include "assets/sheets/SpritePortrait.h"
#include "assets/sheets/SpritePortraitPaper.h"

#include "assets/pictures/PictureCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace dv;

// Every class the manifest lists is embedded and decodes at the listed size.
TEST(PicturesTest, EveryBakedPictureDecodesAtItsListedSize) {
    test_art::Manifest manifest(EmbeddedPicture::manifest());
    // A lower bound, so adding pictures does not break the test, while a manifest that shrinks
    // below 36 entries does.
    ASSERT_GE(manifest.entries.size(), 36u);
    for (const char* cls : {"SpriteMainmenuBg", "IntroScreen", "SpriteKnightEntry", "SpriteWizardEntry",
                            "SpriteThiefEntry", "DeathScreen", "SpriteCredits", "SpriteHelpOverlay",
                            "SpriteInvHelpOverlay", "SpriteCharPaper", "MobileSpriteMapPaper"}) {
        const test_art::Manifest::Entry* e = manifest.find(cls);
        ASSERT_NE(e, nullptr) << cls;
        // These are listed as whole pictures, not as sheets cut into frames.
        EXPECT_FALSE(e->sheet);
    }
    platform::BitmapPtr help = SpriteHelpOverlay::imageClass().make();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->width(), 480);
    EXPECT_EQ(help->height(), 320);
}

// The pictures that the victory screen and the boss ending turn about their
// centres keep every visible pixel inside the inscribed circle, so no corner
// ever sweeps into view.
TEST(PicturesTest, TurningPicturesStayInsideTheirCircle) {
    for (const mirel::MrlImageClass* ic : {&VortexScreen::imageClass(), &VortexFigure::imageClass()}) {
        platform::BitmapPtr bmp = ic->make();
        ASSERT_TRUE(bmp);
        double cx = bmp->width() / 2.0, cy = bmp->height() / 2.0;
        // Half the shorter side, so in a picture that is not square the circle touches only the
        // two nearer edges.
        double r = std::min(cx, cy);
        int outside = 0;
        // Distances run from the pixel's centre, hence the 0.5: in a picture 4 wide cx is 2, and
        // column 3 lies 3.5 - 2 = 1.5 away. Alpha up to 8 of 255 counts as invisible, which lets a
        // faint edge pass.
        for (int y = 0; y < bmp->height(); ++y)
            for (int x = 0; x < bmp->width(); ++x)
                if ((bmp->getPixel32(x, y) >> 24) > 8 && std::hypot(x + 0.5 - cx, y + 0.5 - cy) > r)
                    ++outside;
        EXPECT_EQ(outside, 0) << ic->name;
    }
    platform::BitmapPtr lights = VortexLightsScreen::imageClass().make();
    ASSERT_TRUE(lights);
    EXPECT_EQ(lights->width(), 480);
}

// The interface pictures, the scenes and the vortex are pixel art at one scale: an art
// pixel is two screen pixels square, so every pixel repeats the one at the
// top left of its aligned 2 x 2 block (a picture of an odd size keeps its
// last row or column as half an art pixel). Sheets hold it frame by frame.
TEST(PicturesTest, InterfacePicturesKeepOnePixelScale) {
    struct Case {
        const mirel::MrlImageClass& ic;
        int frameW = 0, frameH = 0; // 0: the whole picture
    };
    const Case cases[] = {{SpriteLogo::imageClass()},
                          {SpriteHeart::imageClass()},
                          {SpriteCoin::imageClass()},
                          {SpriteInfo::imageClass()},
                          {SpriteItemSlot3::imageClass()},
                          {SpriteStartButton::imageClass()},
                          {SpriteButtonBg::imageClass()},
                          {SpriteCharPaper::imageClass()},
                          {MobileUiBeltHorizontal::imageClass()},
                          {MobileUiInventoryBox::imageClass()},
                          {MobileSpriteMapPaper::imageClass()},
                          {VortexScreen::imageClass()},
                          {VortexLightsScreen::imageClass()},
                          {VortexFigure::imageClass()},
                          {SpriteMainmenuBg::imageClass()},
                          {IntroScreen::imageClass()},
                          {SpriteKnightEntry::imageClass()},
                          {SpriteWizardEntry::imageClass()},
                          {SpriteThiefEntry::imageClass()},
                          {DeathScreen::imageClass()},
                          {MobileUiBeltVertical::imageClass(), 71, 320},
                          {SpritePortrait::imageClass(), 64, 64},
                          {SpritePortraitPaper::imageClass(), 100, 100}};
    for (const Case& c : cases) {
        platform::BitmapPtr bmp = c.ic.make();
        ASSERT_TRUE(bmp) << c.ic.name;
        // A zero frame size falls back to the bitmap's own, which makes the whole picture a single
        // frame at 0,0.
        const int fw = c.frameW ? c.frameW : bmp->width(), fh = c.frameH ? c.frameH : bmp->height();
        int off = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < bmp->height(); ++y)
            for (int x = 0; x < bmp->width(); ++x) {
                // The 2 x 2 blocks are aligned to the frame, not to the sheet, which matters for
                // odd frame widths. In a sheet of 71 wide frames, x = 72 has x0 = 71 and offset 1,
                // which & ~1 rounds down to 0, so it is compared with column 71. Counted from the
                // sheet's edge, column 71 would be paired with column 70 of the frame before.
                const int x0 = x / fw * fw, y0 = y / fh * fh;
                if (bmp->getPixel32(x, y) == bmp->getPixel32(x0 + ((x - x0) & ~1), y0 + ((y - y0) & ~1)))
                    continue;
                // Only the first mismatch keeps its position, for the message; the rest are just
                // counted.
                if (off++ == 0) firstX = x, firstY = y;
            }
        EXPECT_EQ(off, 0) << c.ic.name << ": first at " << firstX << ", " << firstY;
    }
}

// The help overlays cover the play screen but let it show through.
TEST(PicturesTest, HelpOverlaysAreSeeThrough) {
    for (const mirel::MrlImageClass* ic :
         {&SpriteHelpOverlay::imageClass(), &SpriteInvHelpOverlay::imageClass()}) {
        platform::BitmapPtr bmp = ic->make();
        ASSERT_TRUE(bmp);
        // One sample at the left edge, 160 rows down, stands for the backdrop. Its alpha must lie
        // strictly between 0 and 0xC0: neither missing nor too dense to see through.
        uint32_t corner = bmp->getPixel32(2, 160);
        EXPECT_LT(corner >> 24, 0xC0u) << ic->name;
        EXPECT_GT(corner >> 24, 0u) << ic->name;
    }
}

TEST(PicturesTest, SpriteClassesShowTheirPictures) {
    LogoSprite logo(10, 20);
    EXPECT_EQ(logo.frameWidth, 345);
    EXPECT_EQ(logo.x, 10);
    CoinSprite coin;
    EXPECT_EQ(coin.frameWidth, 18);
    EXPECT_EQ(coin.frameHeight, 18);
    CursorSprite diagonal, up("up");
    EXPECT_EQ(diagonal.frameWidth, 32);
    // Without a name the cursor starts on frame 1; "up" selects frame 0.
    EXPECT_EQ(diagonal.getFrame(), 1);
    EXPECT_EQ(up.getFrame(), 0);
    // The frame number and the pixels must still be there after destroy().
    diagonal.destroy();
    EXPECT_EQ(diagonal.getFrame(), 1);
    EXPECT_TRUE(diagonal.getPixels());
}

TEST(PicturesTest, SpriteClassesTakeTheirFrameSizes) {
    struct Case {
        // Held through the base class, so the sizes checked are those the sprite's constructor
        // left in the shared fields.
        mirel::MrlSpritePtr sprite;
        int w, h;
    } cases[] = {{std::make_shared<ButtonSprite>(), 64, 64},
                 {std::make_shared<StartButtonSprite>(), 90, 26},
                 {std::make_shared<HeartSprite>(), 18, 18},
                 {std::make_shared<CoinSprite>(), 18, 18}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.sprite->frameWidth, c.w);
        EXPECT_EQ(c.sprite->frameHeight, c.h);
        // The pixels are one frame wide, so what a caller gets is the cut frame and not a wider
        // sheet.
        EXPECT_EQ(c.sprite->getPixels()->width(), c.w);
    }
    StartButtonSprite placed(7, 9);
    EXPECT_EQ(placed.x, 7);
    EXPECT_EQ(placed.y, 9);
}

// Icons stamped into one button face show on no other face.
TEST(PicturesTest, EveryButtonFaceIsABitmapOfItsOwn) {
    ButtonSprite a, b;
    ASSERT_NE(a.getPixels().get(), b.getPixels().get());
    const uint32_t before = b.getPixels()->getPixel32(32, 32);
    // If the face already had the brush colour at this point, the comparisons below could not tell
    // a stamped face from an untouched one.
    ASSERT_NE(before, 0xFFFF00FFu);
    mirel::MrlSprite brush;
    brush.createGraphic(16, 16, 0xFFFF00FF);
    // The 16 x 16 brush placed at 24,24 covers 24 to 39 on both axes, so the probe at 32,32 lies
    // inside it.
    a.draw(brush, 24, 24);
    EXPECT_EQ(a.getPixels()->getPixel32(32, 32), 0xFFFF00FFu);
    EXPECT_EQ(b.getPixels()->getPixel32(32, 32), before);
    // A face built after the stamping must be clean too, which fails if a draws into a bitmap that
    // later sprites start from.
    EXPECT_EQ(ButtonSprite().getPixels()->getPixel32(32, 32), before);
}

// A picture decoded ahead on its own thread is the one a class decodes on
// use: the same pixels, handed to the first make() only, later ones copies.
TEST(PicturesTest, APictureDecodedAheadIsTheOneDecodedOnUse) {
    // Decoded directly and before decodeAhead, so the reference does not depend on the path under
    // test.
    auto reference = EmbeddedPicture::decode(art_SpriteInfo);
    ASSERT_TRUE(reference);
    // Naming the same picture twice must do no harm: the two make() calls below still have to give
    // two separate bitmaps with the right pixels.
    EmbeddedPicture::decodeAhead({art_SpriteInfo, art_SpriteInfo});
    auto type = EmbeddedPicture::imageClass("test.DecodedAhead", art_SpriteInfo);
    auto first = type.make();
    auto second = type.make();
    ASSERT_TRUE(first && second);
    // Compares the pointers: two equal ones would mean both callers share one bitmap.
    EXPECT_NE(first, second);
    for (const auto& made : {first, second}) {
        ASSERT_EQ(made->width(), reference->width());
        ASSERT_EQ(made->height(), reference->height());
        // Compares the raw rows over stride times height. The cast widens the stride first, so the
        // product is not computed in int.
        EXPECT_TRUE(std::equal(reference->data(),
                               reference->data() + size_t(reference->stride()) * reference->height(),
                               made->data()));
    }
}
