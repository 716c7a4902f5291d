#include "assets/sound/SoundStats.h"

#include <algorithm>
#include <cmath>

namespace dv {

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
    size_t near = std::min(x.size() - 1, size_t(data.rate / 200));
    for (size_t i = 1; i <= near; ++i) {
        s.seamLocalStep = std::max(s.seamLocalStep, std::abs(x[i] - x[i - 1]) / full);
        size_t j = x.size() - i;
        s.seamLocalStep = std::max(s.seamLocalStep, std::abs(x[j] - x[j - 1]) / full);
    }
    return s;
}

} // namespace dv
