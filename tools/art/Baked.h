#pragma once

#include "ArtSource.h"
#include "Draw.h"
#include "Image.h"
#include "Manifest.h"

#include <string>
#include <vector>

namespace art {

// One embedded picture. A sheet also carries its frame size and its frame
// names in frame order, a picture the labels it draws for controls (the
// manifest that tests and the contact sheet read).
struct Baked {
    std::string cls;
    Image img;
    bool sheet = false;
    int frameW = 0, frameH = 0, start = 0;
    std::vector<std::string> names;
    std::vector<ManifestLabel> labels;
};

// The sheets of the text sources, laid out row by row, cols frames wide.
std::vector<Baked> assembleSheets(const ArtSource& src);

// Frames that code makes from the text frames before the sheets are laid
// out (the portraits are drawn from the hero figures).
void addCodeFrames(ArtSource& src);

// The pictures made by code: backgrounds, story screens, vortex layers,
// help overlays, credits, logo, belts, paper and plates.
std::vector<Baked> makePictures(const ArtSource& src, const Fonts& fonts);

bool writeManifest(const std::vector<Baked>& all, const std::string& path);
std::vector<Baked> readManifest(const std::string& dir);

// zoom 0: sheet frames of 32 pixels or less at the map zoom of 2, the rest 1:1.
// `shown` are listed; `all` feed the room previews, drawn first when asked.
bool writeContactSheet(const std::vector<Baked>& shown, const std::vector<Baked>& all, const Fonts& fonts,
                       const std::string& path, int zoom = 0, bool previews = true);

} // namespace art
