#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A sound's samples: mono, signed 16 bit, at `rate` samples per second.
// Shared read-only between the clips made of it and the audio thread.
struct AudioData {
    std::string name;
    int rate = 22050;
    std::vector<int16_t> samples;
    double lengthMs() const { return rate > 0 ? samples.size() * 1000.0 / rate : 0; }
};

} // namespace platform
