#pragma once

namespace mirel {

// Shakes the whole picture: random offsets in stage pixels, read by the root
// after every update.
class MrlQuake {
public:
    int x = 0, y = 0;
    int _zoom = 0;
    // Amplitude as a share of the screen size.
    double _intensity = 0;
    // Seconds of shaking left.
    double _timer = 0;

    explicit MrlQuake(int zoom = 0);
    void start(double intensity = 0.05, double duration = 0.5);
    void stop();
    void update();
};

} // namespace mirel
