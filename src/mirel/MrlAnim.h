#pragma once

#include <string>
#include <vector>

namespace mirel {

class MrlAnim {
public:
    std::string name;
    std::vector<int> frames;
    // Seconds per frame; 0 for a fixed pose.
    double delay = 0;
    bool looped = true;

    MrlAnim(std::string name, std::vector<int> frames, double frameRate = 0, bool looped = true)
        : name(std::move(name)), frames(std::move(frames)), delay(frameRate > 0 ? 1.0 / frameRate : 0),
          looped(looped) {}
};

} // namespace mirel
