#pragma once

#include "mirel/MrlMonitor.h"
#include "platform/Bitmap.h"
#include "platform/Display.h"
#include "platform/TextField.h"

#include <deque>
#include <string>

namespace mirel {

// The console's background bitmap adds no behaviour to the platform's.
using MrlConsoleBMPData = platform::Bitmap;

// The engine's debug overlay: keeps the last lines of the engine log and,
// when opened, slides down over the game showing frame timing, counters and
// memory use. Starts hidden, one game height above its shown place.
class MrlConsole : public platform::DisplayContainer {
public:
    // Milliseconds of the whole frame, the update phase and the draw phase.
    MrlMonitor mtrTotal{8};
    MrlMonitor mtrUpdate{8};
    MrlMonitor mtrRender{8};

    // Oldest first.
    std::deque<std::string> _lines;
    int _max_lines = 256;
    platform::TextFieldPtr _text;
    platform::TextFieldPtr _fpsDisplay;
    platform::TextFieldPtr _rendersDisplay;
    platform::TextFieldPtr _updatesDisplay;
    platform::TextFieldPtr _memDisplay;
    platform::TextFieldPtr _extraDisplay;
    // Made at the first opening, drawn under everything else.
    std::shared_ptr<platform::BitmapDisplay> _background;
    // Shown and hidden vertical positions, in stage pixels.
    int _by = 0;
    int _byt = 0;
    // Current and target vertical positions.
    double _Y = 0;
    double _YT = 0;

    // Positions in game pixels, scaled by the zoom; no font name means the
    // registry's default font.
    explicit MrlConsole(int x = 0, int y = 0, int zoom = 0, const std::string& font = std::string());

    void log(const std::string& text);
    // A null text is stored as "NULL".
    void log(const char* text);
    void toggle();
    // Refreshes the readouts and slides; called each frame while visible.
    void update();

    // Resident memory of the process in bytes; 0 where it cannot be read.
    static double memoryBytes();
};

} // namespace mirel
