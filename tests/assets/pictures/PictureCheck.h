#pragma once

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
    struct Entry {
        std::string cls;
        bool sheet = false;
        int frameW = 0, frameH = 0, start = 0;
        std::vector<std::string> names;
    };

    explicit Manifest(std::string_view text) {
        std::istringstream in{std::string(text)};
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream ls(line);
            std::string kw;
            ls >> kw;
            if (kw == "sheet" || kw == "picture") {
                Entry e;
                e.sheet = kw == "sheet";
                int count = 0;
                ls >> e.cls >> e.frameW >> e.frameH;
                if (e.sheet) ls >> count >> e.start;
                entries.push_back(e);
            } else if (!kw.empty() && !entries.empty()) {
                entries.back().names.push_back(kw);
            }
        }
    }

    const Entry* find(std::string_view cls) const {
        for (const Entry& e : entries)
            if (e.cls == cls) return &e;
        return nullptr;
    }

    std::vector<Entry> entries;
};

} // namespace test_art
