// Bakes the game's pictures:
//   art_bake SOURCES OUT DISPLAY.ttf TEXT.ttf TEXTBOLD.ttf
// reads the pixel-art sources (*.art) in SOURCES, draws the generated
// pictures, and writes one PNG per picture class plus manifest.txt into OUT.
//   art_bake --contact OUT CONTACT.png DISPLAY.ttf TEXT.ttf TEXTBOLD.ttf [zoom=N] [CLASS...|preview]
// lays room previews and every baked picture and sheet frame (or only what
// is named), labelled, onto one PNG.
#include "Baked.h"
#include "Manifest.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

using namespace art;

namespace art {

// Builds one Baked per sheet of the sources, in their order. Names and frames are gathered first,
// because the number of cells decides the image's height; then each frame is rendered, checked,
// scaled and pasted into its cell.
std::vector<Baked> assembleSheets(const ArtSource& src) {
    std::vector<Baked> out;
    for (const auto& s : src.sheets()) {
        Baked b;
        b.cls = s.cls;
        b.sheet = true;
        b.frameW = s.cellW * s.scale;
        b.frameH = s.cellH * s.scale;
        b.start = s.start;
        // A cell written NAME=FRAME is named NAME and shows FRAME.
        std::vector<std::string> frames;
        for (const auto& row : s.rows)
            for (const auto& n : row) {
                // Without an '=' find gives npos, so substr(0, eq) takes the whole text and the
                // cell's name is also its frame. "WALK2=WALK1" gives the name WALK2 and the frame
                // WALK1.
                size_t eq = n.find('=');
                b.names.push_back(n.substr(0, eq));
                frames.push_back(eq == std::string::npos ? n : n.substr(eq + 1));
            }
        int count = int(b.names.size());
        // Rounds up so that a partly filled last row still gets its height: 10 cells in 4 columns
        // give (10 + 3) / 4 = 3 rows. The column count must not be zero.
        int rows = (count + s.cols - 1) / s.cols;
        b.img = Image(s.cols * b.frameW, rows * b.frameH);
        for (int i = 0; i < count; ++i) {
            Image f = src.render(frames[i]);
            // Compared before scaling, since cellW and cellH are in source pixels while frameW and
            // frameH are in scaled ones.
            if (f.w != s.cellW || f.h != s.cellH)
                throw std::runtime_error(s.cls + ": frame " + b.names[i] + " is " + std::to_string(f.w) +
                                         "x" + std::to_string(f.h) + ", the sheet's cells are " +
                                         std::to_string(s.cellW) + "x" + std::to_string(s.cellH));
            if (s.scale != 1) f = f.scaled(s.scale);
            // Cells fill row by row, so index 5 in 4 columns lands in column 1 of row 1. A name's
            // position in b.names is therefore its frame's position on the sheet.
            b.img.over(f, (i % s.cols) * b.frameW, (i / s.cols) * b.frameH);
        }
        out.push_back(std::move(b));
    }
    return out;
}

// Writes a header line for each entry, then its frame names or labels on indented lines. A sheet's
// header carries the count of names that follow; readManifest takes the file back in through
// parseManifest, so the two must change together.
bool writeManifest(const std::vector<Baked>& all, const std::string& path) {
    std::ofstream o(path);
    for (const auto& b : all) {
        if (b.sheet) {
            o << "sheet " << b.cls << ' ' << b.frameW << ' ' << b.frameH << ' ' << b.names.size() << ' '
              << b.start << '\n';
            for (const auto& n : b.names)
                o << "  " << n << '\n';
        } else {
            o << "picture " << b.cls << ' ' << b.img.w << ' ' << b.img.h << '\n';
            for (const auto& l : b.labels)
                o << "  label " << l.control << ' ' << l.x << ' ' << l.y << ' ' << l.w << ' ' << l.h << '\n';
        }
    }
    return bool(o);
}

// Rebuilds the baked list from an output folder, so the contact sheet needs no sources. Throws if
// the manifest or a picture cannot be read.
std::vector<Baked> readManifest(const std::string& dir) {
    std::ifstream in(dir + "/manifest.txt");
    if (!in) throw std::runtime_error("no manifest in " + dir);
    std::vector<Baked> all;
    for (ManifestEntry& e : parseManifest(in)) {
        Baked b;
        b.cls = std::move(e.cls);
        b.sheet = e.sheet;
        if (b.sheet) {
            b.frameW = e.frameW;
            b.frameH = e.frameH;
            b.start = e.start;
        }
        b.names = std::move(e.names);
        b.labels = std::move(e.labels);
        // Uses b.cls because e.cls has already been moved from.
        b.img = readPng(dir + "/" + b.cls + ".png");
        // An unreadable picture reads as empty, and the contact sheet divides
        // by a sheet's width in frames.
        if (b.img.w == 0) throw std::runtime_error("cannot read " + b.cls + ".png");
        all.push_back(std::move(b));
    }
    return all;
}

} // namespace art

int main(int argc, char** argv) {
    try {
        if (argc >= 7 && std::string(argv[1]) == "--contact") {
            Fonts fonts;
            // A missing font only warns here, while the bake below stops with 1.
            if (!fonts.load(argv[4], argv[5], argv[6]))
                std::fprintf(stderr, "art_bake: a font did not load\n");
            // Optional trailing arguments: "zoom=N", and class names (or "preview")
            // to show only those.
            std::vector<Baked> all = readManifest(argv[2]), chosen;
            int zoom = 0;
            std::vector<std::string> only;
            for (int i = 7; i < argc; ++i) {
                std::string a = argv[i];
                // rfind with position 0 tests for a prefix only. A value that is not a number
                // makes stoi throw, which ends in the handler below with exit code 1.
                if (a.rfind("zoom=", 0) == 0)
                    zoom = std::stoi(a.substr(5));
                else
                    only.push_back(a);
            }
            for (const auto& b : all)
                if (only.empty() || std::find(only.begin(), only.end(), b.cls) != only.end())
                    chosen.push_back(b);
            // With "preview" as the only name, the previews are shown and chosen stays empty
            // unless a class bears that name.
            bool previews = only.empty() || std::find(only.begin(), only.end(), "preview") != only.end();
            return writeContactSheet(chosen, all, fonts, argv[3], zoom, previews) ? 0 : 1;
        }
        if (argc != 6) {
            std::fprintf(stderr,
                         "usage: art_bake SOURCES OUT DISPLAY.ttf TEXT.ttf TEXTBOLD.ttf\n"
                         "       art_bake --contact OUT CONTACT.png DISPLAY.ttf TEXT.ttf TEXTBOLD.ttf\n");
            return 2;
        }
        Fonts fonts;
        if (!fonts.load(argv[3], argv[4], argv[5])) {
            std::fprintf(stderr, "art_bake: a font did not load\n");
            return 1;
        }
        ArtSource src;
        src.loadFolder(argv[1]);
        // Must come before assembleSheets and makePictures, which both draw from src.
        addCodeFrames(src);
        std::vector<Baked> all = assembleSheets(src);
        for (auto& p : makePictures(src, fonts))
            all.push_back(std::move(p));
        std::filesystem::create_directories(argv[2]);
        std::string out = argv[2];
        // The class name is the file name, so two entries with the same class would overwrite each
        // other's PNG.
        for (const auto& b : all)
            if (!writePng(b.img, out + "/" + b.cls + ".png"))
                throw std::runtime_error("cannot write " + b.cls + ".png");
        // Written last: a picture that fails to write throws before the manifest is touched.
        if (!writeManifest(all, out + "/manifest.txt")) throw std::runtime_error("cannot write the manifest");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "art_bake: %s\n", e.what());
        return 1;
    }
    return 0;
}
