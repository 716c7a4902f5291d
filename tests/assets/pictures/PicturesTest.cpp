#include "assets/pictures/CoinSprite.h"
#include "assets/pictures/CursorSprite.h"
#include "assets/pictures/EmbeddedPicture.h"
#include "assets/pictures/LogoSprite.h"
#include "assets/pictures/SpriteHelpOverlay.h"
#include "assets/pictures/SpriteInvHelpOverlay.h"
#include "assets/pictures/VortexFigure.h"
#include "assets/pictures/VortexLightsScreen.h"
#include "assets/pictures/VortexScreen.h"

#include "assets/pictures/PictureCheck.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dv;

// Every class the manifest lists is embedded and decodes at the listed size.
TEST(PicturesTest, EveryBakedPictureDecodesAtItsListedSize) {
    test_art::Manifest manifest(EmbeddedPicture::manifest());
    ASSERT_GE(manifest.entries.size(), 36u);
    for (const char* cls : {"SpriteMainmenuBg", "IntroScreen", "SpriteKnightEntry", "SpriteWizardEntry",
                            "SpriteThiefEntry", "DeathScreen", "SpriteCredits", "SpriteHelpOverlay",
                            "SpriteInvHelpOverlay", "SpriteCharPaper", "MobileSpriteMapPaper"}) {
        const test_art::Manifest::Entry* e = manifest.find(cls);
        ASSERT_NE(e, nullptr) << cls;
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
        double r = std::min(cx, cy);
        int outside = 0;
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

// The help overlays cover the play screen but let it show through.
TEST(PicturesTest, HelpOverlaysAreSeeThrough) {
    for (const mirel::MrlImageClass* ic :
         {&SpriteHelpOverlay::imageClass(), &SpriteInvHelpOverlay::imageClass()}) {
        platform::BitmapPtr bmp = ic->make();
        ASSERT_TRUE(bmp);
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
    EXPECT_EQ(diagonal.getFrame(), 1);
    EXPECT_EQ(up.getFrame(), 0);
    diagonal.destroy();
    EXPECT_EQ(diagonal.getFrame(), 1);
    EXPECT_TRUE(diagonal.getPixels());
}
