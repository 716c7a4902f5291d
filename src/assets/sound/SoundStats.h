#pragma once

#include "platform/AudioData.h"

namespace dv {

// Figures of a rendered sound, as fractions of full scale (1.0 = 32768).
struct SoundStats {
    double lengthMs = 0;
    double peak = 0;
    double rms = 0;
    // Mean sample value.
    double dc = 0;
    // First and last sample.
    double first = 0, last = 0;
    // Jump from the last sample back to the first (what a loop's seam
    // plays), and the largest step between neighbours within 5 ms on either
    // side of the seam.
    double seamJump = 0, seamLocalStep = 0;

    static SoundStats of(const platform::AudioData& data);
};

} // namespace dv
