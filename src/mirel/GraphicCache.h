#pragma once

#include "mirel/DvGraphicKey.h"
#include "mirel/MrlImageClass.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace mirel {

using GraphicCacheBMPData = platform::Bitmap;

// The run-long store of bitmaps keyed by text. Nothing is evicted.
class GraphicCache {
public:
    static std::unordered_map<std::string, platform::BitmapPtr> cache;

    // A key that is not filed yields a transparent 20 x 20 placeholder.
    static platform::BitmapPtr getBitmap(const DvGraphicKey* key);
    static platform::BitmapPtr getBitmap(const DvGraphicKey& key) { return getBitmap(&key); }
    static bool checkBitmapCache(const DvGraphicKey* key);
    static bool checkBitmapCache(const DvGraphicKey& key) { return checkBitmapCache(&key); }
    static bool checkBitmapCacheStr(const std::string& text);
    // Files a copy; a key already filed keeps its first bitmap unless overwrite.
    static platform::BitmapPtr addBitmapData(const platform::Bitmap& bitmap,
                                             const DvGraphicKey* key = nullptr, bool overwrite = false);
    static platform::BitmapPtr addBitmap(const MrlImageClass& image, bool reverse = false,
                                         bool unique = false, const DvGraphicKey* key = nullptr,
                                         double scaleX = 1, double scaleY = 1);
    // colour is 0xAARRGGBB; the caller never receives a bitmap an earlier caller holds.
    static platform::BitmapPtr createBitmap(int width, int height, uint32_t colour, bool unique = false,
                                            const DvGraphicKey* key = nullptr, bool store = true);
    static void clearBitmapData();
    // Lets the pictures that only the store holds, and that can be made
    // again (decoded pictures), give back their pixels' memory until they
    // are next drawn; every entry stays filed.
    static void releaseIdle();

    static std::string oneColorText(int width, int height, uint32_t colour);
    static std::string classText(const MrlImageClass& image, double scaleX, double scaleY);

private:
    static bool filed(const std::string& text);
    static std::string uniqueText(const std::string& text);
};

} // namespace mirel
