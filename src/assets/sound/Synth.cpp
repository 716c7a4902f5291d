#include "assets/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace dv {

namespace {

using Wave = Score::Wave;
constexpr double twoPi = 2 * std::numbers::pi;
// The pitch is recomputed every this many samples.
constexpr int controlSamples = 16;

// Band-limited single cycles of a saw and a triangle, at a ladder of
// harmonic counts half an octave apart. A note reads the richest table whose
// top harmonic still lies below the Nyquist limit, so high notes do not fold
// back into inharmonic tones; a pulse is the difference of two saws.
constexpr int tableBits = 12, tableSize = 1 << tableBits, tableLevels = 19;
constexpr int fractionBits = 32 - tableBits;
// The highest harmonic a table may hold, as a fraction of the sample rate.
constexpr double harmonicLimit = 0.47;

struct Tables {
    int harmonics[tableLevels];
    // One guard sample past the cycle, for the interpolation.
    float saw[tableLevels][tableSize + 1];
    float triangle[tableLevels][tableSize + 1];
};

const Tables& makeTables() {
    auto* t = new Tables;
    std::vector<double> sine(tableSize), saw(tableSize, 0.0), tri(tableSize, 0.0);
    for (int n = 0; n < tableSize; ++n)
        sine[size_t(n)] = std::sin(twoPi * n / tableSize);
    int done = 0;
    for (int level = 0; level < tableLevels; ++level) {
        const int top = int(std::lround(std::exp2(level / 2.0)));
        t->harmonics[level] = top;
        for (int k = done + 1; k <= top; ++k) {
            // 2q - 1 and a triangle peaking at a quarter cycle, as series.
            const double sawK = -2 / (std::numbers::pi * k);
            const double triK =
                k % 2 ? (k % 4 == 1 ? 1 : -1) * 8 / (std::numbers::pi * std::numbers::pi * k * k) : 0;
            for (int n = 0; n < tableSize; ++n) {
                const double v = sine[size_t((k * n) & (tableSize - 1))];
                saw[size_t(n)] += sawK * v;
                tri[size_t(n)] += triK * v;
            }
        }
        done = std::max(done, top);
        for (int n = 0; n <= tableSize; ++n) {
            t->saw[level][n] = float(saw[size_t(n & (tableSize - 1))]);
            t->triangle[level][n] = float(tri[size_t(n & (tableSize - 1))]);
        }
    }
    return *t;
}

// Made once and never destroyed: background renders may run during exit.
const Tables& tables() {
    static const Tables& t = makeTables();
    return t;
}

// The richest table level for a phase increment of dt cycles per sample.
int tableLevel(const Tables& t, double dt) {
    int level = 0;
    while (level + 1 < tableLevels && t.harmonics[level + 1] * dt < harmonicLimit)
        ++level;
    return level;
}

inline double lookup(const float* table, uint32_t phase) {
    const uint32_t i = phase >> fractionBits;
    const double f = (phase & ((1u << fractionBits) - 1)) * (1.0 / (1u << fractionBits));
    return table[i] + f * (table[i + 1] - table[i]);
}

double envelopeAt(const Score::Instrument& in, double t) {
    if (t < in.attack) return t / in.attack;
    double td = t - in.attack;
    if (td < in.decay) {
        double k = 1 - td / in.decay;
        return in.sustain + (1 - in.sustain) * k * k;
    }
    return in.sustain;
}

struct Noise {
    uint16_t lfsr = 1;
    double phase = 0;
    // Short mode taps bit 6: a 93-step cycle that rings like metal.
    double next(double clockPerSample, bool shortMode) {
        phase += clockPerSample;
        while (phase >= 1) {
            phase -= 1;
            int bit = (lfsr ^ (lfsr >> (shortMode ? 6 : 1))) & 1;
            lfsr = uint16_t((lfsr >> 1) | (bit << 14));
        }
        return (lfsr & 1) ? 1.0 : -1.0;
    }
};

double frequency(double midi) {
    return 440.0 * std::exp2((midi - 69) / 12);
}

// Phases are 32-bit fractions of a cycle, so they wrap by themselves.
constexpr double phaseUnit = 4294967296.0;

// Adds n samples of wave(phase) at a level moving linearly from env by
// envStep per sample.
template <class Fn>
inline void run(float* o, int n, uint32_t& phase, uint32_t increment, double env, double envStep, Fn wave) {
    for (int i = 0; i < n; ++i) {
        o[i] += float(wave(phase) * (env + i * envStep));
        phase += increment;
    }
}

// One-pole filters written so that each sample's dependency on the last is a
// single multiply-add.
void lowpass(std::vector<float>& s, double hz, int rate) {
    const double a = 1 - std::exp(-twoPi * hz / rate), keep = 1 - a;
    double y = 0;
    for (auto& v : s)
        v = float(y = std::fma(keep, y, a * v));
}

// y[n] = a * (y[n-1] + x[n] - x[n-1]), written times gain unless only the
// state is wanted; `prev` and `y` carry the state.
void highpass(float* s, size_t n, double a, double& y, double& prev, bool write, double gain = 1) {
    for (size_t i = 0; i < n; ++i) {
        double x = s[i];
        y = std::fma(a, y, a * (x - prev));
        prev = x;
        if (write) s[i] = float(y * gain);
    }
}

// The level of a note `t` seconds after its start, released at gateSeconds.
double levelAt(const Score::Instrument& in, double t, double gateSeconds, double offLevel) {
    if (t < gateSeconds) return envelopeAt(in, t);
    if (in.release <= 0) return 0;
    double k = std::max(0.0, 1 - (t - gateSeconds) / in.release);
    double level = offLevel * k * k;
    // Without sustain the decay goes on under the release, so a note cut off
    // where its decay ends is already silent there.
    return in.sustain == 0 ? std::min(level, envelopeAt(in, t)) : level;
}

// Samples from a note's start to the end of its sound.
int noteLength(const Score::Instrument& in, int gate, int rate) {
    int total = gate + int(std::lround(in.release * rate));
    // Without sustain the note is silent once its decay is over.
    if (in.sustain == 0) total = std::min(total, int(std::ceil((in.attack + in.decay) * rate)) + 1);
    return total;
}

// Adds the note to dest[0 .. noteLength). Pitch and level are worked out every
// controlSamples samples, the level interpolated in between. A note with
// filters of its own is made apart first, so they act on it alone.
void renderNote(const Score::Instrument& in, const Score::Note& note, int gate, int rate, Noise& noise,
                float* dest) {
    const int total = noteLength(in, gate, rate);
    const bool filtered = in.lowpassHz > 0 || in.highpassHz > 0;
    std::vector<float> own(filtered ? size_t(total) : 0, 0.0f);
    float* out = filtered ? own.data() : dest;
    const double gateSeconds = double(gate) / rate;
    const double offLevel = envelopeAt(in, gateSeconds);
    const double duty = in.duty;
    // The difference of two saws a duty apart swings by 2.
    const double pulseScale = 1 / (2 * std::max(duty, 1 - duty));
    const auto dutyPhase = uint32_t(duty * phaseUnit);
    const Tables& table = tables();
    const double gain = in.vol * note.level;
    const bool shortNoise = in.wave == Wave::METAL;

    // A cycling voice sounds one note of the chord at a time on one phase.
    const bool cycling = in.cycleHz > 0 && note.midi.size() > 1;
    const size_t oscillators = cycling ? 1 : note.midi.size();
    std::vector<uint32_t> phases(oscillators, 0);
    std::vector<double> dts(oscillators, 0.0);
    double env = levelAt(in, 0, gateSeconds, offLevel) * gain;
    for (int blockStart = 0; blockStart < total; blockStart += controlSamples) {
        const int blockEnd = std::min(total, blockStart + controlSamples);
        double t = double(blockStart) / rate;
        double offset = 0;
        if (in.bendSeconds > 0 && t < in.bendSeconds) offset += in.bendSemitones * (1 - t / in.bendSeconds);
        if (in.vibSemitones != 0 && t > in.vibDelay)
            offset += in.vibSemitones * std::min(1.0, (t - in.vibDelay) / 0.1) *
                      std::sin(twoPi * in.vibHz * (t - in.vibDelay));
        if (!in.arp.empty()) offset += in.arp[size_t(t * in.arpHz) % in.arp.size()];
        if (cycling) {
            int midi = note.midi[size_t(t * in.cycleHz) % note.midi.size()];
            dts[0] = std::min(0.5, frequency(midi + offset) / rate);
        } else {
            for (size_t k = 0; k < oscillators; ++k)
                dts[k] = std::min(0.5, frequency(note.midi[k] + offset) / rate);
        }
        const double envEnd = levelAt(in, double(blockEnd) / rate, gateSeconds, offLevel) * gain;
        const double envStep = (envEnd - env) / (blockEnd - blockStart);
        for (size_t k = 0; k < oscillators; ++k) {
            float* o = out + blockStart;
            const int n = blockEnd - blockStart;
            const double dt = dts[k];
            const auto increment = uint32_t(dt * phaseUnit);
            uint32_t& p = phases[k];
            const int level = tableLevel(table, dt);
            switch (in.wave) {
            case Wave::SQUARE: {
                const float* saw = table.saw[level];
                run(o, n, p, increment, env, envStep,
                    [&](uint32_t q) { return (lookup(saw, q - dutyPhase) - lookup(saw, q)) * pulseScale; });
                break;
            }
            case Wave::SAW: {
                const float* saw = table.saw[level];
                run(o, n, p, increment, env, envStep, [&](uint32_t q) { return lookup(saw, q); });
                break;
            }
            case Wave::TRIANGLE: {
                const float* tri = table.triangle[level];
                run(o, n, p, increment, env, envStep, [&](uint32_t q) { return lookup(tri, q); });
                break;
            }
            case Wave::SINE:
                run(o, n, p, increment, env, envStep,
                    [](uint32_t q) { return std::sin(twoPi * (q * (1 / phaseUnit))); });
                break;
            default: {
                const double clock = std::min(1.0, 8 * dt);
                run(o, n, p, increment, env, envStep,
                    [&](uint32_t) { return noise.next(clock, shortNoise); });
                break;
            }
            }
        }
        env = envEnd;
    }
    if (!filtered) return;
    if (in.lowpassHz > 0) lowpass(own, in.lowpassHz, rate);
    if (in.highpassHz > 0) {
        double y = 0, prev = 0;
        highpass(own.data(), own.size(), std::exp(-twoPi * in.highpassHz / rate), y, prev, true);
    }
    for (int i = 0; i < total; ++i)
        dest[i] += own[size_t(i)];
}

// Removes what lies below about 10 Hz (the offsets that envelopes and thin
// pulses leave) and applies the score's gain. A loop's filter first runs over
// the loop's last quarter second (some fifteen time constants), so its state
// at the start is the one the end leaves: the seam stays continuous. A loop's
// mean goes too.
void blockDc(std::vector<float>& s, int rate, bool looped, double gain) {
    if (s.empty()) return;
    const double a = std::exp(-twoPi * 10.0 / rate);
    double y = 0, prev = 0;
    if (looped) {
        size_t warm = std::min(s.size(), size_t(rate / 4));
        prev = s[s.size() - warm];
        highpass(s.data() + s.size() - warm, warm, a, y, prev, false);
    }
    highpass(s.data(), s.size(), a, y, prev, true, gain);
    if (looped) {
        double mean = 0;
        for (float v : s)
            mean += v;
        mean /= double(s.size());
        for (auto& v : s)
            v = float(v - mean);
    }
}

} // namespace

int Synth::stepSamples(const Score& score, int rate) {
    return std::max(1, int(std::lround(rate * 15.0 / score.tempo)));
}

std::vector<float> Synth::render(const Score& score, int rate) {
    const int step = stepSamples(score, rate);
    const bool looped = score.loopSteps > 0;
    // Every note is added whole from its start; what a loop's notes ring on
    // past its end is folded back onto its start afterwards.
    size_t length = looped ? size_t(score.loopSteps) * step : 0;
    size_t reach = length;
    for (const auto& voice : score.voices)
        for (const auto& note : voice.notes) {
            size_t start = size_t(note.startStep + voice.instrument.delaySteps) * step;
            if (looped) start %= length;
            reach = std::max(reach, start + size_t(noteLength(voice.instrument, note.steps * step, rate)));
        }
    std::vector<float> out(reach, 0.0f);
    for (const auto& voice : score.voices) {
        Noise noise;
        for (const auto& note : voice.notes) {
            size_t start = size_t(note.startStep + voice.instrument.delaySteps) * step;
            if (looped) start %= length;
            renderNote(voice.instrument, note, note.steps * step, rate, noise, out.data() + start);
        }
    }
    if (looped) {
        for (size_t i = length; i < out.size(); ++i)
            out[i % length] += out[i];
        out.resize(length);
    }
    // Trailing silence of a one-shot (rests after its last note) goes.
    if (!looped)
        while (!out.empty() && out.back() == 0.0f)
            out.pop_back();
    blockDc(out, rate, looped, score.gain);
    if (!looped) {
        // A short fade, so the filtered tail ends on silence.
        size_t fade = std::min(out.size(), size_t(rate / 200));
        for (size_t i = 0; i < fade; ++i)
            out[out.size() - 1 - i] *= float(i) / float(fade);
    }
    return out;
}

} // namespace dv
