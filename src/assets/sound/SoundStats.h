#pragma once

#include "platform/AudioData.h"

#include <vector>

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
    // Shares of the whole sound's energy between 300 Hz and 8 kHz (what a
    // phone speaker plays) and below 250 Hz (the bass).
    double speakerShare = 0, bassShare = 0;

    static SoundStats of(const platform::AudioData& data);
    // The power of each frequency of the whole sound, zero-padded to a power
    // of two: bin k lies at k * rate / (2 * (size - 1)) Hz, from 0 to half
    // the rate.
    static std::vector<double> powerSpectrum(const std::vector<float>& samples);
    // The share of the spectrum's energy from lowHz to highHz (0 Hz left out).
    static double bandShare(const std::vector<double>& power, int rate, double lowHz, double highHz);
};

} // namespace dv
