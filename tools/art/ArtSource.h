#pragma once

#include "Image.h"

#include <map>
#include <string>
#include <vector>

namespace art {

// The text sources of the pixel art. A file holds these blocks, each ended
// by a blank line (sheets by "end"); '#' starts a comment line:
//
//   palette NAME [: PARENT]      one "CHAR RRGGBB[AA]" per line; '.' is
//                                always transparent; entries not given are
//                                taken from PARENT
//   frame NAME [palette P]       pixel rows, one character per pixel
//   derive NAME = PART [+ PART]  a picture composed of others, bottom first;
//                                PART = SRC [palette P] [at DX,DY] [flip] [grey]
//                                "palette P" re-colours every frame under SRC
//   empty WxH NAME...            fully transparent frames
//   sheet CLASS cell W H cols N [scale S] [start N]   (start: first frame number)
//     NAME NAME ...              frame names, the rows of the name table
//   end
class ArtSource {
public:
    struct Sheet {
        std::string cls;
        int cellW = 16, cellH = 16, cols = 1, scale = 1, start = 0;
        std::vector<std::vector<std::string>> rows;
    };

    // Reads every *.art file of the folder, in name order; throws
    // std::runtime_error naming the file and line on a malformed source.
    void loadFolder(const std::string& dir);
    void loadText(const std::string& text, const std::string& where);

    bool has(const std::string& frame) const;
    // Renders a frame, with every raw frame under it drawn in `palette` when
    // one is given.
    Image render(const std::string& frame, const std::string& palette = "") const;
    // Registers a picture made by code, usable as a frame.
    void addImage(const std::string& name, const Image& img);

    const std::vector<Sheet>& sheets() const { return _sheets; }
    uint32_t color(const std::string& palette, char c) const;

private:
    struct Raw {
        std::string palette;
        std::vector<std::string> rows;
    };
    struct Part {
        std::string src, palette;
        int dx = 0, dy = 0;
        bool flip = false, grey = false;
    };
    struct Palette {
        std::string parent;
        std::map<char, uint32_t> colors;
    };
    std::map<std::string, Palette> _palettes;
    std::map<std::string, Raw> _raw;
    std::map<std::string, std::vector<Part>> _derived;
    std::map<std::string, Image> _images;
    std::vector<Sheet> _sheets;

    Image renderRaw(const Raw& r, const std::string& palette) const;
    // depth counts the derived frames above this one, so that a frame
    // derived from itself fails instead of recursing without end.
    Image render(const std::string& frame, const std::string& palette, int depth) const;
};

} // namespace art
