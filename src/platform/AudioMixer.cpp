#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixer::AudioMixer(int rate, int maxChannels) : _rate(rate), _maxChannels(maxChannels) {}

void AudioMixer::gains(AudioTransform t, float& left, float& right) {
    double v = std::clamp(t.volume, 0.0, 1.0);
    double pan = std::clamp(t.pan, -1.0, 1.0);
    left = float(v * (pan > 0 ? 1 - pan : 1));
    right = float(v * (pan < 0 ? 1 + pan : 1));
}

double AudioMixer::positionOf(const Voice& v) const {
    return v.startMs + v.framesPlayed * 1000.0 / _rate;
}

uint64_t AudioMixer::start(std::shared_ptr<const AudioData> data, double startMs, int repeats,
                           AudioTransform transform) {
    std::lock_guard guard(_lock);
    if (_voices.size() >= _maxChannels || !data || data->rate <= 0) return 0;
    Voice v;
    v.id = _nextId++;
    v.startMs = std::max(0.0, startMs);
    v.passStart = v.startMs * data->rate / 1000.0;
    v.cursor = v.passStart;
    v.step = double(data->rate) / _rate;
    v.passesLeft = std::max(0, repeats);
    v.framesPlayed = 0;
    gains(transform, v.left, v.right);
    v.data = std::move(data);
    if (v.passStart >= double(v.data->samples.size())) {
        // Nothing to play from there: it ends at once, with no repeats.
        _completed.push_back({v.id, v.startMs});
        return v.id;
    }
    _voices.push_back(std::move(v));
    return _voices.back().id;
}

void AudioMixer::stop(uint64_t channel) {
    std::lock_guard guard(_lock);
    std::erase_if(_voices, [&](const Voice& v) { return v.id == channel; });
    std::erase_if(_completed, [&](const Completion& c) { return c.channel == channel; });
}

void AudioMixer::setTransform(uint64_t channel, AudioTransform transform) {
    std::lock_guard guard(_lock);
    for (auto& v : _voices)
        if (v.id == channel) gains(transform, v.left, v.right);
}

double AudioMixer::position(uint64_t channel) {
    std::lock_guard guard(_lock);
    for (const auto& v : _voices)
        if (v.id == channel) return positionOf(v);
    for (const auto& c : _completed)
        if (c.channel == channel) return c.positionMs;
    return -1;
}

void AudioMixer::takeCompleted(std::vector<Completion>& out) {
    std::lock_guard guard(_lock);
    out.insert(out.end(), _completed.begin(), _completed.end());
    _completed.clear();
}

void AudioMixer::mix(int16_t* out, int frames) {
    std::lock_guard guard(_lock);
    _sum.assign(size_t(frames) * 2, 0.0f);
    for (auto& v : _voices) {
        const auto& s = v.data->samples;
        const double end = double(s.size());
        for (int f = 0; f < frames; ++f) {
            if (v.cursor >= end) {
                if (v.passesLeft == 0) break;
                --v.passesLeft;
                v.cursor = v.passStart + (v.cursor - end);
                if (v.cursor >= end) v.cursor = v.passStart;
            }
            float x = s[size_t(v.cursor)] * (1.0f / 32768.0f);
            _sum[2 * f] += x * v.left;
            _sum[2 * f + 1] += x * v.right;
            v.cursor += v.step;
            ++v.framesPlayed;
        }
        if (v.cursor >= end && v.passesLeft == 0) _completed.push_back({v.id, positionOf(v)});
    }
    std::erase_if(_voices, [](const Voice& v) {
        return v.cursor >= double(v.data->samples.size()) && v.passesLeft == 0;
    });
    for (size_t i = 0; i < _sum.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(_sum[i] * 32768.0f, -32768.0f, 32767.0f)));
}

} // namespace platform
