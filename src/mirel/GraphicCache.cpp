/*
 * Keeps bitmaps in one static map under texts made from a key, an image name and scale, or a size
 * and colour. The add functions file a picture and return the shared bitmap in the map, while the
 * lookups only test or fetch. Because bitmaps are shared pointers, replacing or clearing an entry
 * leaves the bitmap of an earlier holder intact.
 */
#include "mirel/GraphicCache.h"

#include "mirel/MrlUtil.h"

#include <stdexcept>

namespace mirel {

std::unordered_map<std::string, platform::BitmapPtr> GraphicCache::cache;

// An entry holding a null bitmap counts as not filed, so a later add fills it.
bool GraphicCache::filed(const std::string& text) {
    auto it = cache.find(text);
    return it != cache.end() && it->second;
}

// Appends the first free number: if "data-8x8" is taken the result is "data-8x80", then
// "data-8x81".
std::string GraphicCache::uniqueText(const std::string& text) {
    if (!filed(text)) return text;
    for (int i = 0;; ++i) {
        std::string t = text + std::to_string(i);
        if (!filed(t)) return t;
    }
}

// The colour is written as a signed decimal, so 0xFF000000 ends the text as -16777216.
std::string GraphicCache::oneColorText(int width, int height, uint32_t colour) {
    // Colours above 0x7FFFFFFF read as negative 32-bit integers.
    return "DvGraphicKeyOneColor" + std::to_string(width) + std::to_string(height) +
           std::to_string(static_cast<int32_t>(colour));
}

std::string GraphicCache::classText(const MrlImageClass& image, double scaleX, double scaleY) {
    if (scaleX == 1 && scaleY == 1) return image.name;
    return image.name + "-" + MrlUtil::numberToString(scaleX) + "x" + MrlUtil::numberToString(scaleY);
}

platform::BitmapPtr GraphicCache::getBitmap(const DvGraphicKey* key) {
    std::string text = MrlUtil::enumToString(key);
    if (filed(text)) return cache[text];
    // The first placeholder is itself filed under its one-colour text; later misses find that text
    // taken and get a new bitmap that is not filed.
    return createBitmap(20, 20, 0x00FF0000);
}

bool GraphicCache::checkBitmapCache(const DvGraphicKey* key) {
    if (!key) return false;
    return filed(key->text());
}

bool GraphicCache::checkBitmapCacheStr(const std::string& text) {
    return filed(text);
}

platform::BitmapPtr GraphicCache::addBitmapData(const platform::Bitmap& bitmap, const DvGraphicKey* key,
                                                bool overwrite) {
    std::string text =
        key ? key->text()
            : uniqueText("data-" + std::to_string(bitmap.width()) + "x" + std::to_string(bitmap.height()));
    // Without a key the text is already unique, so each such call files another copy. The copy
    // keeps later writes to the caller's bitmap out of the store.
    if (!key || !filed(text) || overwrite) {
        auto copy = platform::Bitmap::create(bitmap.width(), bitmap.height(), true, 0);
        copy->copyPixels(bitmap, bitmap.rect(), 0, 0);
        cache[text] = copy;
    }
    if (!filed(text)) throw std::runtime_error("Cannot find in graphics cache: " + text);
    return cache[text];
}

// The picture and its mirror image side by side; one of a kind per picture.
static platform::BitmapPtr mirroredDouble(const platform::Bitmap& picture) {
    static const char tag = 0;
    return picture.derive({&tag, {}}, [](const platform::Bitmap& src) {
        int w = src.width(), h = src.height();
        auto out = platform::Bitmap::create(w * 2, h, true, 0);
        out->copyPixels(src, src.rect(), 0, 0);
        platform::Matrix m;
        // Scaling by -1 puts the mirror image left of zero, and the shift by 2w brings it into the
        // right half: for w = 16 the left edge lands at 32 and the right edge stays at 16.
        m.scale(-1, 1);
        m.translate(2.0 * w, 0);
        out->draw(src, m);
        return out;
    });
}

platform::BitmapPtr GraphicCache::addBitmap(const MrlImageClass& image, bool reverse, bool unique,
                                            const DvGraphicKey* key, double scaleX, double scaleY) {
    std::string text;
    if (key) {
        text = key->text();
    } else {
        text = classText(image, scaleX, scaleY);
        if (unique) text = uniqueText(text);
    }
    bool mirror = false;
    // Without a key the picture is loaded again on each call and replaces the entry of the same
    // text, unless unique chose a free one. With a key, a filed picture is reused.
    if (!key || !filed(text)) {
        platform::BitmapPtr pixels = image.make ? image.make() : nullptr;
        if (pixels) {
            // A new bitmap; its pixels are shared with earlier loads of the
            // same picture and scale until one of them is written.
            cache[text] = pixels->scaledCopy(scaleX, scaleY);
            mirror = reverse;
        }
    } else if (reverse) {
        // A filed picture already doubled or scaled is not doubled again.
        platform::BitmapPtr pixels = image.make ? image.make() : nullptr;
        if (pixels && filed(text) && cache[text]->width() == pixels->width()) mirror = true;
    }
    if (!filed(text)) throw std::runtime_error("Cannot find specified graphics: " + image.name);
    platform::BitmapPtr picture = cache[text];
    // The doubled picture is returned but not put in the map, so the entry keeps its single width
    // and the width test above still works on the next call.
    if (mirror) return mirroredDouble(*picture);
    return picture;
}

platform::BitmapPtr GraphicCache::createBitmap(int width, int height, uint32_t colour, bool unique,
                                               const DvGraphicKey* key, bool store) {
    if (!key) {
        std::string text = oneColorText(width, height, colour);
        if (unique) text = uniqueText(text);
        // A text already filed is left alone and the caller gets a separate bitmap, as it does
        // when a key is given or store is false.
        if (store && !filed(text)) {
            auto bmp = platform::Bitmap::create(width, height, true, colour);
            cache[text] = bmp;
            return bmp;
        }
    }
    return platform::Bitmap::create(width, height, true, colour);
}

void GraphicCache::clearBitmapData() {
    cache.clear();
}

void GraphicCache::releaseIdle() {
    // A use count of 1 means the map is the only owner; a picture held elsewhere is passed over.
    for (auto& [text, bitmap] : cache)
        if (bitmap && bitmap.use_count() == 1) bitmap->releaseIdle();
}

} // namespace mirel
