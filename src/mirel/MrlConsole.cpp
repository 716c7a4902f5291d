/*
 * Collects log lines in a bounded queue mirrored into one text field, and slides that field over
 * the game with five readouts on its right edge. toggle only picks a target position; update moves
 * towards it, refreshes the readouts and hides the console once it has passed its upper limit.
 * Positions are stage pixels, with the hidden place one zoomed game height above the shown one.
 */
#include "mirel/MrlConsole.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlUtil.h"

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace mirel {

namespace {

platform::TextFieldPtr makeField(double width, double height, const std::string& font, double size, bool bold,
                                 platform::TextAlign align) {
    auto field = std::make_shared<platform::TextField>(width, height);
    field->setMultiline(true);
    field->setWordWrap(true);
    platform::TextFormat format;
    format.font = font;
    format.size = size;
    format.color = 0xFFFFFF;
    format.bold = bold;
    format.align = align;
    field->setFormat(format);
    return field;
}

std::string whole(double v) {
    return MrlUtil::numberToString(std::floor(v));
}

} // namespace

// With a game height of 240, zoom 2 and py 0, the shown position is 0 and the hidden one -480.
// Current and target both start at the hidden one, so nothing slides until the first toggle.
MrlConsole::MrlConsole(int px, int py, int zoom, const std::string& font) {
    const std::string face = font.empty() ? MrlGraphics::_defaultFont : font;
    const int w = MrlGraphics::width * zoom;
    const int h = MrlGraphics::height * zoom;
    x = px * zoom;
    _by = py * zoom;
    _byt = _by - h;
    _Y = _YT = _byt;
    y = _byt;
    visible = false;

    _text = makeField(w, h, face, 16, false, platform::TextAlign::LEFT);
    addChild(_text);

    struct Readout {
        platform::TextFieldPtr* field;
        double width, height, y, size;
    };
    const Readout readouts[] = {{&_fpsDisplay, 100, 20, 0, 20},
                                {&_rendersDisplay, 100, 20, 20, 18},
                                {&_updatesDisplay, 100, 20, 40, 18},
                                {&_memDisplay, 200, 20, 60, 18},
                                {&_extraDisplay, 100, 128, 80, 16}};
    // These are added after the log text, so they draw over it, each with its right edge on the
    // console's.
    for (const auto& r : readouts) {
        *r.field = makeField(r.width, r.height, face, r.size, true, platform::TextAlign::RIGHT);
        (*r.field)->x = w - r.width;
        (*r.field)->y = r.y;
        addChild(*r.field);
    }
    _extraDisplay->alpha = 0.5;
}

void MrlConsole::log(const std::string& text) {
    _lines.push_back(text);
    // With the limit at 256, the 257th line drops the oldest, and the field is rebuilt so that it
    // matches the queue. Below the limit the new line is simply appended, which avoids joining
    // them all again.
    if (static_cast<int>(_lines.size()) > _max_lines) {
        _lines.pop_front();
        std::string all;
        for (const auto& line : _lines) {
            all += line;
            all += '\n';
        }
        _text->setText(all);
    } else {
        _text->setText(_text->text() + text + '\n');
    }
    _text->setScrollV(_text->maxScrollV());
}

void MrlConsole::log(const char* text) {
    // Building a std::string from a null pointer is undefined, so null is replaced first.
    log(std::string(text ? text : "NULL"));
}

void MrlConsole::toggle() {
    // Tests the target and not the current position, so a toggle in mid-slide turns the movement
    // round.
    if (_YT == _by) {
        _YT = _byt;
    } else {
        _YT = _by;
        visible = true;
        // The shade behind the text is a whole screen of pixels, made the
        // first time the console opens (most runs never open it).
        if (!_background) {
            _background = std::make_shared<platform::BitmapDisplay>(
                std::make_shared<MrlConsoleBMPData>(int(_text->width()), _by - _byt, true, 0xAF000000));
            addChildAt(_background, 0);
        }
    }
}

void MrlConsole::update() {
    const double total = std::floor(mtrTotal.average());
    // An average of 16 ms shows as 62 fps; an average below 1 ms floors to 0 and shows 0 instead
    // of dividing by it.
    _fpsDisplay->setText(whole(total > 0 ? 1000 / total : 0) + " fps");

    const double u = std::floor(mtrUpdate.average());
    const double r = std::floor(mtrRender.average());
    _extraDisplay->setText(whole(u) + "ms update\n" + whole(r) + "ms render\n" + whole(u + r) +
                           "ms engine\n" + whole(total - (u + r)) + "ms platform\n" + whole(total) +
                           "ms total");

    _rendersDisplay->setText("Renders: " + std::to_string(MrlGraphics::numRenders));
    _updatesDisplay->setText("Updates: " + std::to_string(MrlGraphics::numUpdates));
    _memDisplay->setText("Memory: " + MrlUtil::numberToString(memoryBytes() / 1024) + "kb");

    // Pixels per second, not scaled by the zoom.
    const double speed = MrlGraphics::height * 10;
    if (_Y < _YT)
        _Y += speed * MrlGraphics::elapsed;
    else if (_Y > _YT)
        _Y -= speed * MrlGraphics::elapsed;
    // A step can overshoot, so the position is clamped to the two limits. Hiding waits for the
    // upper one, which keeps the console visible while it slides out.
    if (_Y > _by) {
        _Y = _by;
    } else if (_Y < _byt) {
        _Y = _byt;
        visible = false;
    }
    y = std::floor(_Y);
}

double MrlConsole::memoryBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    int n = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (n != 2) return 0;
    // The second number in statm is the resident size in pages: 2560 pages of 4096 bytes make
    // 10485760 bytes, shown as 10240kb.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

} // namespace mirel
