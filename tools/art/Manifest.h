#pragma once

#include <istream>
#include <sstream>
#include <string>
#include <vector>

namespace art {

// One picture of the baker's manifest.txt, written "sheet CLASS W H COUNT
// START" and then the frame names one to a line, or "picture CLASS W H".
// Header-only: the picture tests read the embedded copy with it.
struct ManifestEntry {
    std::string cls;
    bool sheet = false;
    // A sheet's frame size; a picture's own size.
    int frameW = 0, frameH = 0;
    int start = 0;
    std::vector<std::string> names;
};

inline std::vector<ManifestEntry> parseManifest(std::istream& in) {
    std::vector<ManifestEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string kw;
        ls >> kw;
        if (kw == "sheet" || kw == "picture") {
            ManifestEntry e;
            e.sheet = kw == "sheet";
            ls >> e.cls >> e.frameW >> e.frameH;
            if (e.sheet) {
                size_t count = 0;
                ls >> count >> e.start;
            }
            entries.push_back(std::move(e));
        } else if (!kw.empty() && !entries.empty()) {
            entries.back().names.push_back(kw);
        }
    }
    return entries;
}

} // namespace art
