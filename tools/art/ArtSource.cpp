/*
 * Reads a line-based text format that describes palettes, pixel frames, frames derived from others
 * and sheets, and renders frames to images. loadText stores the blocks it parses, and loadFolder
 * feeds it the files of a folder. Names of parent palettes and source frames are looked up only
 * when rendering, so they may be defined later or in another file, as long as loading is done
 * first. Errors are thrown as runtime_error, and blocks read before a failure stay stored.
 */
#include "ArtSource.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace art {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

} // namespace

void ArtSource::loadFolder(const std::string& dir) {
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".art") files.push_back(e.path());
    // The directory iterator gives no fixed order; sorting makes the order of the sheets the same
    // on each run.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        loadText(ss.str(), f.filename().string());
    }
}

void ArtSource::loadText(const std::string& text, const std::string& where) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& msg) {
        throw std::runtime_error(where + ":" + std::to_string(lineNo) + ": " + msg);
    };
    // Sizes, columns and scales: a zero or a stray sign would divide by zero
    // or ask for a picture of no or negative size when the sheets are laid out.
    auto positive = [&](const std::string& word, const std::string& what) {
        // v stays 0 when stoi throws, so words without a number and numbers too large for int fail
        // the test below. Comparing used with the length rejects trailing characters, as in 16x.
        int v = 0;
        size_t used = 0;
        try {
            v = std::stoi(word, &used);
        } catch (const std::exception&) {
        }
        if (used != word.size() || v <= 0) fail(what + " must be a positive number: " + word);
        return v;
    };
    enum { NONE, PALETTE, FRAME, SHEET } mode = NONE;
    std::string current;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string t = trim(line);
        // This comes before the block modes, so a palette entry or pixel row cannot begin with
        // '#': it would be skipped as a comment.
        if (!t.empty() && t[0] == '#') continue;
        if (t.empty()) {
            // A blank line closes a palette or frame, while a sheet goes on until its end line.
            if (mode != SHEET) mode = NONE;
            continue;
        }
        auto w = words(t);
        static const char* keywords[] = {"palette", "frame", "derive", "empty", "sheet"};
        // A keyword also closes a palette or frame, with no blank line needed. A pixel row
        // therefore cannot spell one of these words. Sheets are left out, so their rows may start
        // with them.
        if (mode == PALETTE || mode == FRAME)
            for (const char* k : keywords)
                if (w[0] == k) mode = NONE;
        if (mode == PALETTE) {
            if (w.size() != 2 || w[0].size() != 1) fail("palette entry must be CHAR RRGGBB[AA]");
            std::string hex = w[1];
            if ((hex.size() != 6 && hex.size() != 8) ||
                hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                fail("bad colour " + hex);
            uint32_t v = uint32_t(std::stoul(hex, nullptr, 16));
            // Stored as alpha, red, green, blue. Six digits get full alpha; with eight the last
            // two move to the front, so 11223380 becomes 0x80112233.
            uint32_t argb = hex.size() == 6 ? (0xFF000000u | v) : ((v & 0xFF) << 24) | (v >> 8);
            _palettes[current].colors[w[0][0]] = argb;
            continue;
        }
        if (mode == FRAME) {
            if (w.size() != 1) fail("pixel row expected");
            auto& r = _raw[current];
            // renderRaw takes the width from the first row and indexes the others by it, so
            // unequal rows must be stopped here.
            if (!r.rows.empty() && r.rows[0].size() != t.size()) fail("rows of unequal width in " + current);
            r.rows.push_back(t);
            continue;
        }
        if (mode == SHEET) {
            if (w[0] == "end") {
                mode = NONE;
                continue;
            }
            _sheets.back().rows.push_back(w);
            continue;
        }
        const std::string& kw = w[0];
        if (kw == "palette") {
            if (w.size() < 2) fail("palette needs a name");
            current = w[1];
            if (_palettes.count(current)) fail("palette defined twice: " + current);
            _palettes[current] = {};
            if (w.size() == 4 && w[2] == ":")
                _palettes[current].parent = w[3];
            else if (w.size() != 2)
                fail("palette NAME [: PARENT]");
            mode = PALETTE;
        } else if (kw == "frame") {
            if (w.size() != 2 && !(w.size() == 4 && w[2] == "palette")) fail("frame NAME [palette P]");
            current = w[1];
            if (has(current)) fail("frame defined twice: " + current);
            _raw[current].palette = w.size() == 4 ? w[3] : "main";
            mode = FRAME;
        } else if (kw == "derive") {
            if (w.size() < 4 || w[2] != "=") fail("derive NAME = PART [+ PART]...");
            if (has(w[1])) fail("frame defined twice: " + w[1]);
            std::vector<Part> parts;
            Part p;
            bool open = false;
            // The loop runs one step past the last word, and that step closes the final part just
            // as a '+' does. open tells whether the part has a source yet: "A at 2,0 + B flip"
            // gives two parts, while "A +" fails as empty.
            for (size_t i = 3; i <= w.size(); ++i) {
                if (i == w.size() || w[i] == "+") {
                    if (!open) fail("empty part in " + w[1]);
                    parts.push_back(p);
                    p = Part{};
                    open = false;
                } else if (!open) {
                    p.src = w[i];
                    open = true;
                } else if (w[i] == "palette" && i + 1 < w.size()) {
                    p.palette = w[++i];
                } else if (w[i] == "at" && i + 1 < w.size()) {
                    if (std::sscanf(w[++i].c_str(), "%d,%d", &p.dx, &p.dy) != 2) fail("at DX,DY");
                } else if (w[i] == "flip") {
                    p.flip = true;
                } else if (w[i] == "grey") {
                    p.grey = true;
                } else {
                    fail("unknown word in derive: " + w[i]);
                }
            }
            _derived[w[1]] = parts;
        } else if (kw == "empty") {
            int ew = 0, eh = 0;
            if (w.size() < 3 || std::sscanf(w[1].c_str(), "%dx%d", &ew, &eh) != 2 || ew <= 0 || eh <= 0)
                fail("empty WxH NAME...");
            for (size_t i = 2; i < w.size(); ++i)
                addImage(w[i], Image(ew, eh));
        } else if (kw == "sheet") {
            Sheet s;
            if (w.size() < 2) fail("sheet CLASS ...");
            s.cls = w[1];
            for (size_t i = 2; i < w.size(); ++i) {
                if (w[i] == "cell" && i + 2 < w.size()) {
                    s.cellW = positive(w[i + 1], "cell width");
                    s.cellH = positive(w[i + 2], "cell height");
                    i += 2;
                } else if (w[i] == "cols" && i + 1 < w.size()) {
                    s.cols = positive(w[++i], "cols");
                } else if (w[i] == "scale" && i + 1 < w.size()) {
                    s.scale = positive(w[++i], "scale");
                } else if (w[i] == "start" && i + 1 < w.size()) {
                    // Unlike the sizes, start may be zero or negative.
                    s.start = std::stoi(w[++i]);
                } else {
                    fail("unknown word in sheet: " + w[i]);
                }
            }
            // Stored before its rows are read, because the SHEET mode appends them to the last
            // sheet in the list.
            _sheets.push_back(s);
            mode = SHEET;
        } else {
            fail("unknown block: " + kw);
        }
    }
    if (mode == SHEET) fail("sheet without end");
}

bool ArtSource::has(const std::string& f) const {
    return _raw.count(f) || _derived.count(f) || _images.count(f);
}

// A name already present is replaced without an error. render looks among the images first, so an
// added image also hides a raw or derived frame of the same name.
void ArtSource::addImage(const std::string& name, const Image& img) {
    _images[name] = img;
}

// '.' is transparent whatever the palette says. Other characters are sought in the palette and
// then up its parents, so the nearest definition wins. At most 16 palettes are visited, which ends
// a loop of parents with the error below.
uint32_t ArtSource::color(const std::string& palette, char c) const {
    if (c == '.') return 0;
    std::string p = palette;
    for (int depth = 0; depth < 16 && !p.empty(); ++depth) {
        auto it = _palettes.find(p);
        if (it == _palettes.end()) throw std::runtime_error("unknown palette " + p);
        auto ci = it->second.colors.find(c);
        if (ci != it->second.colors.end()) return ci->second;
        p = it->second.parent;
    }
    throw std::runtime_error(std::string("colour '") + c + "' not in palette " + palette);
}

// A palette passed in overrides the frame's own. A frame without rows gives a 0 x 0 image.
Image ArtSource::renderRaw(const Raw& r, const std::string& palette) const {
    const std::string& pal = palette.empty() ? r.palette : palette;
    Image img(r.rows.empty() ? 0 : int(r.rows[0].size()), int(r.rows.size()));
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            img.set(x, y, color(pal, r.rows[y][x]));
    return img;
}

Image ArtSource::render(const std::string& frame, const std::string& palette) const {
    return render(frame, palette, 0);
}

// Stored images come back as they are, whatever the palette. For a derived frame each part uses
// its own palette if it names one, otherwise the caller's, and this carries down through nested
// derivations. depth counts those levels, so a frame that leads back to itself ends in an error.
Image ArtSource::render(const std::string& frame, const std::string& palette, int depth) const {
    if (auto it = _images.find(frame); it != _images.end()) return it->second;
    if (auto it = _raw.find(frame); it != _raw.end()) return renderRaw(it->second, palette);
    auto it = _derived.find(frame);
    if (it == _derived.end()) throw std::runtime_error("unknown frame " + frame);
    // No real frame is derived through more than a few others.
    if (depth >= 32) throw std::runtime_error("frame " + frame + " is derived from itself");
    Image out;
    for (const Part& p : it->second) {
        Image img = render(p.src, p.palette.empty() ? palette : p.palette, depth + 1);
        // Flip and grey work on this part's own copy before it is placed, so flipping does not
        // alter dx.
        if (p.flip) img = img.flippedX();
        if (p.grey)
            for (auto& c : img.px) {
                uint32_t r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
                // The weights add up to 100, so the result stays within 0 to 255. Pure red gives
                // 255 * 30 / 100 = 76, and alpha is kept.
                uint32_t l = (r * 30 + g * 59 + b * 11) / 100;
                c = (c & 0xFF000000u) | (l << 16) | (l << 8) | l;
            }
        // The first part with a width fixes the size of the result, and the parts are laid on in
        // the order written.
        if (out.w == 0) out = Image(img.w, img.h);
        out.over(img, p.dx, p.dy);
    }
    return out;
}

} // namespace art
