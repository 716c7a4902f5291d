/*
 * Measures a 16-bit sound in two stages: one pass over the samples gives level, offset and seam
 * figures, then a transform of the whole sound gives its band shares. SoundStats::of drives both,
 * scaling samples to floats for powerSpectrum and passing that one spectrum to bandShare twice.
 * Nothing is kept between calls.
 */
#include "assets/sound/SoundStats.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace dv {

namespace {

// In-place radix-2 transform; the size is a power of two.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order, j being i with its bits mirrored: for n = 8, i = 1, 2,
    // 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / double(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1);
            for (size_t k = 0; k < len / 2; ++k) {
                auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

} // namespace

std::vector<double> SoundStats::powerSpectrum(const std::vector<float>& samples) {
    size_t n = 1;
    while (n < samples.size())
        n <<= 1;
    std::vector<std::complex<double>> a(n);
    std::copy(samples.begin(), samples.end(), a.begin());
    fft(a);
    // Real input gives a mirrored spectrum, so bins past n / 2 would add nothing new. Empty input
    // leaves n = 1 and a single bin, which bandShare answers with 0.
    std::vector<double> power(n / 2 + 1);
    for (size_t k = 0; k < power.size(); ++k)
        power[k] = std::norm(a[k]);
    return power;
}

double SoundStats::bandShare(const std::vector<double>& power, int rate, double lowHz, double highHz) {
    if (power.size() < 2) return 0;
    // 1000 samples at 44100 Hz pad to 1024, giving 513 bins 22050 / 512, or about 43 Hz, apart.
    const double binHz = rate / 2.0 / double(power.size() - 1);
    double total = 0, band = 0;
    for (size_t k = 1; k < power.size(); ++k) {
        total += power[k];
        double hz = double(k) * binHz;
        if (hz >= lowHz && hz <= highHz) band += power[k];
    }
    return total > 0 ? band / total : 0;
}

SoundStats SoundStats::of(const platform::AudioData& data) {
    SoundStats s;
    const auto& x = data.samples;
    s.lengthMs = data.lengthMs();
    if (x.empty()) return s;
    const double full = 32768.0;
    double sum = 0, squares = 0;
    for (int16_t v : x) {
        s.peak = std::max(s.peak, std::abs(v / full));
        sum += v;
        squares += double(v) * v;
    }
    s.dc = sum / double(x.size()) / full;
    s.rms = std::sqrt(squares / double(x.size())) / full;
    s.first = x.front() / full;
    s.last = x.back() / full;
    s.seamJump = std::abs(s.last - s.first);
    // At 44100 Hz this is 220 steps; the cap keeps x[j - 1] in range for shorter sounds, and a
    // single sample skips the loop.
    size_t near = std::min(x.size() - 1, size_t(data.rate / 200));
    for (size_t i = 1; i <= near; ++i) {
        s.seamLocalStep = std::max(s.seamLocalStep, std::abs(x[i] - x[i - 1]) / full);
        size_t j = x.size() - i;
        s.seamLocalStep = std::max(s.seamLocalStep, std::abs(x[j] - x[j - 1]) / full);
    }
    std::vector<float> f(x.size());
    std::transform(x.begin(), x.end(), f.begin(), [&](int16_t v) { return float(v / full); });
    const auto power = powerSpectrum(f);
    s.speakerShare = bandShare(power, data.rate, 300, 8000);
    s.bassShare = bandShare(power, data.rate, 0, 250);
    return s;
}

} // namespace dv
