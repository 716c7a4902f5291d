/*
 * Checks how bitmaps are filed in a cache under texts, and when a caller gets the filed bitmap or
 * a new one. The text comes from a key, from an image class name with its scale, or from size and
 * colour, and a number is added when a unique entry is asked for. Lookups by key share the filed
 * bitmap, while class loads without a key build a new one. The cache is static, so the tests rely
 * on starting without entries left by another.
 */
#include "mirel/GraphicCache.h"
#include "EngineFixture.h"
#include "TestImages.h"

#include <stdexcept>

using namespace mirel;

class GraphicCacheTest : public EngineTest {};

// Looks at the alpha byte alone, the top 8 bits of a pixel; colour under zero alpha does not
// matter.
static bool allTransparent(const platform::Bitmap& b) {
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if ((b.getPixel32(x, y) >> 24) != 0) return false;
    return true;
}

TEST_F(GraphicCacheTest, MissingKeyGivesTransparentPlaceholderFiledOnce) {
    auto first = GraphicCache::getBitmap(DvGraphicKey::CellGlow);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 20);
    EXPECT_EQ(first->height(), 20);
    EXPECT_TRUE(allTransparent(*first));
    // The placeholder is filed under its own text, made of width 20, height 20 and colour
    // 16711680, not under the key that was asked for.
    EXPECT_TRUE(GraphicCache::checkBitmapCacheStr("DvGraphicKeyOneColor202016711680"));
    EXPECT_EQ(GraphicCache::cache["DvGraphicKeyOneColor202016711680"], first);
    auto second = GraphicCache::getBitmap(DvGraphicKey::CellGlow);
    // CellGlow itself is still not filed, so a second request makes another placeholder, and a
    // real picture can be filed under the key later.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->width(), 20);
    EXPECT_FALSE(GraphicCache::checkBitmapCache(DvGraphicKey::CellGlow));
}

TEST_F(GraphicCacheTest, MissingKeyArgument) {
    // A null key is simply not found by the check, but it is an error when a bitmap is asked for.
    EXPECT_FALSE(GraphicCache::checkBitmapCache(nullptr));
    EXPECT_THROW(GraphicCache::getBitmap(nullptr), std::runtime_error);
}

TEST_F(GraphicCacheTest, FiledKeyIsSharedAndKeepsItsFirstPicture) {
    auto red = platform::Bitmap::create(4, 4, true, 0xFFFF0000);
    auto blue = platform::Bitmap::create(4, 4, true, 0xFF0000FF);
    auto filed = GraphicCache::addBitmapData(*red, &DvGraphicKey::ItemBG);
    EXPECT_NE(filed, red); // a copy
    // Wiping the source must not show in the filed bitmap.
    red->fill(0);
    EXPECT_EQ(filed->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(GraphicCache::getBitmap(DvGraphicKey::ItemBG), filed);
    EXPECT_EQ(GraphicCache::getBitmap(DvGraphicKey::ItemBG), filed);
    // A key that is already filed wins: the blue picture is ignored and the red one returned.
    EXPECT_EQ(GraphicCache::addBitmapData(*blue, &DvGraphicKey::ItemBG), filed);
    EXPECT_EQ(filed->getPixel32(1, 1), 0xFFFF0000u);
    // The last argument replaces the entry, so later lookups give the blue picture.
    auto over = GraphicCache::addBitmapData(*blue, &DvGraphicKey::ItemBG, true);
    EXPECT_EQ(over->getPixel32(1, 1), 0xFF0000FFu);
    EXPECT_EQ(GraphicCache::getBitmap(DvGraphicKey::ItemBG), over);
}

TEST_F(GraphicCacheTest, UnkeyedDataIsFiledUnderUniqueSizeTexts) {
    auto b = platform::Bitmap::create(3, 5, true, 0);
    GraphicCache::addBitmapData(*b);
    GraphicCache::addBitmapData(*b);
    GraphicCache::addBitmapData(*b);
    // The first text is plain and the next ones get 0 and 1 added, so \"data-3x50\" is the second
    // 3 x 5 bitmap, not one of height 50.
    EXPECT_TRUE(GraphicCache::checkBitmapCacheStr("data-3x5"));
    EXPECT_TRUE(GraphicCache::checkBitmapCacheStr("data-3x50"));
    EXPECT_TRUE(GraphicCache::checkBitmapCacheStr("data-3x51"));
}

TEST_F(GraphicCacheTest, ParameterisedKeysMatchByText) {
    auto b = platform::Bitmap::create(2, 2, true, 0);
    // Filed through this object but looked up through another with the same parameter, so a match
    // cannot depend on the address.
    auto k4 = DvGraphicKey::SpellEffectParticle(4);
    GraphicCache::addBitmapData(*b, &k4);
    EXPECT_TRUE(GraphicCache::checkBitmapCache(DvGraphicKey::SpellEffectParticle(4)));
    EXPECT_FALSE(GraphicCache::checkBitmapCache(DvGraphicKey::SpellEffectParticle(5)));
    EXPECT_FALSE(GraphicCache::checkBitmapCache(DvGraphicKey::OneColor(2, 2, 0)));
}

TEST_F(GraphicCacheTest, ClassLoadsBuildANewBitmapEachTime) {
    auto image = testimages::gradientClass();
    auto a = GraphicCache::addBitmap(image);
    auto b = GraphicCache::addBitmap(image);
    EXPECT_NE(a, b);
    // Each load without a key takes over the entry under the class name, so the cache holds the
    // latest.
    EXPECT_EQ(GraphicCache::cache["dv.TestGradient"], b);
    EXPECT_EQ(a->getPixel32(3, 5), testimages::gradient(3, 5));
}

TEST_F(GraphicCacheTest, LoadsOfOnePictureShareItsPixelsUntilOneIsWritten) {
    const auto drawn = testimages::makeGradient(16, 16);
    // Both loads start from clones of one drawing, which lets them share its pixels.
    const MrlImageClass image{"dv.TestShared", [drawn] { return drawn->clone(); }};
    // The scaled load is tried as well, since sharing must also work for a picture that had to be
    // resized first.
    for (double scale : {1.0, 2.0}) {
        auto a = GraphicCache::addBitmap(image, false, false, nullptr, scale, scale);
        auto b = GraphicCache::addBitmap(image, false, false, nullptr, scale, scale);
        ASSERT_NE(a, b);
        EXPECT_TRUE(b->sharesPixels()) << scale;
        // Writing gives this bitmap pixels of its own. The other bitmap, and a load made after the
        // write, must still show the old colour.
        a->fillRect({0, 0, 4, 4}, 0xFF00FF00);
        EXPECT_EQ(b->getPixel32(0, 0), testimages::gradient(0, 0)) << scale;
        EXPECT_EQ(GraphicCache::addBitmap(image, false, false, nullptr, scale, scale)->getPixel32(0, 0),
                  testimages::gradient(0, 0));
    }
}

TEST_F(GraphicCacheTest, ScaledLoadsUseNearestPixelsAndScaledTexts) {
    auto image = testimages::gradientClass();
    auto big = GraphicCache::addBitmap(image, false, false, nullptr, 3, 3);
    EXPECT_EQ(big->width(), 48);
    EXPECT_EQ(big->height(), 48);
    EXPECT_TRUE(GraphicCache::checkBitmapCacheStr("dv.TestGradient-3x3"));
    // Integer division finds the source pixel: columns 45 to 47 of the enlarged picture all come
    // from column 15.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(big->getPixel32(x, y), testimages::gradient(x / 3, y / 3)) << x << "," << y;
    // 16 * 0.1 is 1.6, and the size comes out as 1: the fraction is dropped, not rounded.
    auto tiny = GraphicCache::addBitmap(image, false, false, nullptr, 0.1, 0.1);
    EXPECT_EQ(tiny->width(), 1);
    EXPECT_EQ(tiny->height(), 1);
    EXPECT_TRUE(GraphicCache::checkBitmapCacheStr("dv.TestGradient-0.1x0.1"));
}

TEST_F(GraphicCacheTest, ReverseReturnsAMirroredDoubleAndFilesTheSingle) {
    auto image = testimages::gradientClass();
    auto doubled = GraphicCache::addBitmap(image, true);
    ASSERT_EQ(doubled->width(), 32);
    EXPECT_EQ(doubled->height(), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(doubled->getPixel32(x, y), testimages::gradient(x, y));
            // The right half runs backwards: source column 0 appears at 0 and 31, and column 15 at
            // 15 and 16.
            ASSERT_EQ(doubled->getPixel32(31 - x, y), testimages::gradient(x, y));
        }
    // The entry keeps the single width, so a later load without mirroring does not get the double.
    EXPECT_EQ(GraphicCache::cache["dv.TestGradient"]->width(), 16);
}

TEST_F(GraphicCacheTest, KeyedClassLoadBuildsOnlyOnce) {
    // Counts the calls of the builder, to show that the second load is answered from the key's
    // entry.
    int made = 0;
    mirel::MrlImageClass image{"dv.Counted", [&made] {
                                   ++made;
                                   return testimages::makeGradient(16, 16);
                               }};
    auto a = GraphicCache::addBitmap(image, false, false, &DvGraphicKey::CellGlow);
    auto b = GraphicCache::addBitmap(image, false, false, &DvGraphicKey::CellGlow);
    EXPECT_EQ(a, b);
    EXPECT_EQ(made, 1);
    // The same key with mirroring still returns the double width, although the key was first filed
    // by a load without it.
    auto mirrored = GraphicCache::addBitmap(image, true, false, &DvGraphicKey::CellGlow);
    EXPECT_EQ(mirrored->width(), 32);
}

TEST_F(GraphicCacheTest, UniqueClassTexts) {
    auto image = testimages::gradientClass();
    // The third argument asks for a unique text, so the later loads leave the first entry alone.
    GraphicCache::addBitmap(image, false, true);
    GraphicCache::addBitmap(image, false, true);
    GraphicCache::addBitmap(image, false, true);
    EXPECT_TRUE(GraphicCache::checkBitmapCacheStr("dv.TestGradient"));
    EXPECT_TRUE(GraphicCache::checkBitmapCacheStr("dv.TestGradient0"));
    EXPECT_TRUE(GraphicCache::checkBitmapCacheStr("dv.TestGradient1"));
}

TEST_F(GraphicCacheTest, CreateBitmapNeverHandsOutAHeldBitmap) {
    auto a = GraphicCache::createBitmap(8, 8, 0xFFFFFFFF);
    auto b = GraphicCache::createBitmap(8, 8, 0xFFFFFFFF);
    EXPECT_NE(a, b);
    // The colour is written as a signed 32-bit number, so 0xFFFFFFFF reads -1. The first bitmap
    // keeps the entry, and the second is returned without replacing it.
    EXPECT_EQ(GraphicCache::cache["DvGraphicKeyOneColor88-1"], a);
    EXPECT_EQ(a->getPixel32(7, 7), 0xFFFFFFFFu);
    EXPECT_TRUE(a->transparent());

    auto key = DvGraphicKey::ItemGlow("x");
    auto k1 = GraphicCache::createBitmap(8, 8, 0xFF00FF00, false, &key);
    auto k2 = GraphicCache::createBitmap(8, 8, 0xFF00FF00, false, &key);
    EXPECT_NE(k1, k2);
    // With a key given, nothing is filed, neither under the key nor under the colour text, where
    // 0xFF00FF00 would read -16711936.
    EXPECT_FALSE(GraphicCache::checkBitmapCache(key));
    EXPECT_FALSE(GraphicCache::checkBitmapCacheStr("DvGraphicKeyOneColor88-16711936"));

    GraphicCache::createBitmap(2, 2, 0, true);
    GraphicCache::createBitmap(2, 2, 0, true);
    // Size 2, size 2 and colour 0 give \"220\"; the second unique bitmap gets a further 0.
    EXPECT_TRUE(GraphicCache::checkBitmapCacheStr("DvGraphicKeyOneColor220"));
    EXPECT_TRUE(GraphicCache::checkBitmapCacheStr("DvGraphicKeyOneColor2200"));
    // The last argument switches filing off, so the bitmap belongs to the caller alone.
    GraphicCache::createBitmap(3, 3, 0, false, nullptr, false);
    EXPECT_FALSE(GraphicCache::checkBitmapCacheStr("DvGraphicKeyOneColor330"));
    GraphicCache::clearBitmapData();
    EXPECT_TRUE(GraphicCache::cache.empty());
}

// A decoded picture that no sprite shows gives back its memory and stays
// filed; a sprite that shows it keeps it, and a later load draws the same.
TEST_F(GraphicCacheTest, IdlePicturesThatCanBeMadeAgainLetGoAndStayFiled) {
    int made = 0;
    // The builder may be copied along with the image class. The copies share this holder, so later
    // loads clone the picture made by the first.
    auto kept = std::make_shared<platform::BitmapPtr>();
    const MrlImageClass image{"dv.TestRemade", [&made, kept] {
                                  if (!*kept) {
                                      *kept = testimages::makeGradient(16, 16);
                                      (*kept)->keepRemakeable([&made] {
                                          // Only remaking is counted; the first drawing above does
                                          // not add to it.
                                          ++made;
                                          return testimages::makeGradient(16, 16);
                                      });
                                  }
                                  return (*kept)->clone();
                              }};
    auto shown = GraphicCache::addBitmap(image);
    // shown still holds the bitmap, so this call has to leave its pixels in place.
    GraphicCache::releaseIdle();
    EXPECT_EQ(shown->getPixel32(3, 5), testimages::gradient(3, 5));
    EXPECT_EQ(made, 0) << "a shown picture keeps its pixels";
    // Dropping the last handle outside the cache is what makes the picture idle for the next call.
    shown.reset();
    GraphicCache::releaseIdle();
    EXPECT_TRUE(GraphicCache::checkBitmapCacheStr("dv.TestRemade"));
    EXPECT_EQ(made, 0) << "made again only when reached";
    // Reading the pixels brings them back through the remake function, once, with the same picture
    // as before.
    EXPECT_EQ(GraphicCache::addBitmap(image)->getPixel32(3, 5), testimages::gradient(3, 5));
    EXPECT_EQ(made, 1);
}
