#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since the host started. The window host reads the real clock;
// the headless host advances a virtual one exactly one frame per step.
class Clock {
public:
    static int64_t getTimer();
    // The host sets the source; until then the real steady clock is used.
    using Source = int64_t (*)();
    static void setSource(Source s);
    // The real steady clock, in milliseconds since the process started.
    static int64_t realTime();
};

} // namespace platform
