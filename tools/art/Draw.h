#pragma once

#include "Image.h"

#include <cairo.h>
#include <string>

namespace art {

// Fonts come only from the files named on the command line, never from the
// system, so the baked pictures look the same on every machine.
struct Fonts {
    std::string display = "Blankenburg_UNZ1A";
    std::string text = "Anonymous Pro";
    bool load(const std::string& displayFile, const std::string& textFile, const std::string& boldFile);
};

enum class Align { LEFT, CENTER, RIGHT };

struct TextStyle {
    std::string family;
    double px = 16; // pixel size
    uint32_t color = 0xFFFFFFFF;
    uint32_t shadow = 0; // 0: no shadow; else drawn one pixel down-right
    bool bold = false;
    Align align = Align::LEFT;
    uint32_t outline = 0; // 0: none; else a dark rim of `outlineWidth`
    double outlineWidth = 2;
};

// A cairo canvas over a fresh transparent surface.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() { return _cr; }
    int width() const { return _w; }
    int height() const { return _h; }
    Image image();

    void setColor(uint32_t argb);
    void fillRect(double x, double y, double w, double h, uint32_t argb);
    void roundRect(double x, double y, double w, double h, double r);
    // Draws the image unsmoothed, scaled by an integer factor.
    void blit(const Image& img, double x, double y, int scale = 1);
    // Lays the text out in a box `width` wide at (x, y); returns its height.
    double text(const std::string& s, double x, double y, double width, const TextStyle& st);
    double textHeight(const std::string& s, double width, const TextStyle& st);
    // The width of the text on one line.
    double textWidth(const std::string& s, const TextStyle& st);
    // Adds the outline of the laid-out text to the current path.
    void textPath(const std::string& s, double x, double y, double width, const TextStyle& st);

private:
    int _w, _h;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

// A deterministic random source for generated pictures.
class Noise {
public:
    explicit Noise(uint32_t seed) : _s(seed ? seed : 1) {}
    uint32_t next() {
        _s ^= _s << 13;
        _s ^= _s >> 17;
        _s ^= _s << 5;
        return _s;
    }
    double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
    int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }

private:
    uint32_t _s;
};

uint32_t mix(uint32_t a, uint32_t b, double t);

} // namespace art
