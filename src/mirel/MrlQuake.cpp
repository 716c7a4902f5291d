/*
 * Counts a shake down in elapsed seconds, picking a new random offset on each update and returning
 * to zero when time runs out.
 */
#include "mirel/MrlQuake.h"

#include "mirel/MrlGraphics.h"
#include "platform/Random.h"

#include <cmath>

namespace mirel {

MrlQuake::MrlQuake(int zoom) : _zoom(zoom) {
    start(0);
}

void MrlQuake::start(double intensity, double duration) {
    stop();
    _intensity = intensity;
    _timer = duration;
}

void MrlQuake::stop() {
    x = y = 0;
    _intensity = 0;
    _timer = 0;
}

void MrlQuake::update() {
    if (_timer <= 0) return;
    _timer -= MrlGraphics::elapsed;
    if (_timer <= 0) {
        _timer = 0;
        x = y = 0;
        return;
    }
    const double w = _intensity * MrlGraphics::width, h = _intensity * MrlGraphics::height;
    const double rx = platform::Random::next();
    const double ry = platform::Random::next();
    // For a random value from 0 to 1 this spans -w to w: intensity 0.05 on a width of 320 gives 16
    // pixels either way, times the zoom.
    x = static_cast<int>(std::floor((rx * w * 2 - w) * _zoom));
    y = static_cast<int>(std::floor((ry * h * 2 - h) * _zoom));
}

} // namespace mirel
