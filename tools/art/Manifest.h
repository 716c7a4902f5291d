#pragma once

#include <istream>
#include <sstream>
#include <string>
#include <vector>

namespace art {

// A label that a picture draws for a control of the screen it lies over
// (a help overlay's tag beside a HUD button), written under its picture as
// "  label CONTROL X Y W H": the control's name and the label's box in the
// picture's pixels.
struct ManifestLabel {
    std::string control;
    int x = 0, y = 0, w = 0, h = 0;
};

// One picture of the baker's manifest.txt, written "sheet CLASS W H COUNT
// START" and then the frame names one to a line, or "picture CLASS W H" and
// then its labels. Header-only: the picture tests read the embedded copy
// with it.
struct ManifestEntry {
    std::string cls;
    bool sheet = false;
    // A sheet's frame size; a picture's own size.
    int frameW = 0, frameH = 0;
    int start = 0;
    std::vector<std::string> names;
    std::vector<ManifestLabel> labels;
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
        } else if (kw == "label" && !entries.empty() && !entries.back().sheet) {
            ManifestLabel l;
            ls >> l.control >> l.x >> l.y >> l.w >> l.h;
            entries.back().labels.push_back(std::move(l));
        } else if (!kw.empty() && !entries.empty()) {
            entries.back().names.push_back(kw);
        }
    }
    return entries;
}

} // namespace art
