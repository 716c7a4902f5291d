#pragma once

#include "Manifest.h"
#include "platform/Bitmap.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace test_art {

// Frame n of a sheet, placed left to right and wrapping at the picture's width.
inline bool frameEmpty(const platform::Bitmap& bmp, int n, int fw, int fh) {
    int perRow = bmp.width() / fw;
    int x0 = (n % perRow) * fw, y0 = (n / perRow) * fh;
    for (int y = y0; y < y0 + fh; ++y)
        for (int x = x0; x < x0 + fw; ++x)
            if (bmp.getPixel32(x, y) >> 24) return false;
    return true;
}

// The baker's manifest: what it laid out in each sheet.
class Manifest {
public:
    using Entry = art::ManifestEntry;

    explicit Manifest(std::string_view text) {
        std::istringstream in{std::string(text)};
        entries = art::parseManifest(in);
    }

    const Entry* find(std::string_view cls) const {
        for (const Entry& e : entries)
            if (e.cls == cls) return &e;
        return nullptr;
    }

    std::vector<Entry> entries;
};

} // namespace test_art
