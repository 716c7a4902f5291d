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

    MrlAnim(std::string animName, std::vector<int> frameList, double frameRate = 0, bool loop = true)
        : name(std::move(animName)), frames(std::move(frameList)), delay(frameRate > 0 ? 1.0 / frameRate : 0),
          looped(loop) {}
};

} // namespace mirel
