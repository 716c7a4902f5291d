#include "assets/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <stdexcept>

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

// Adds the note's samples [lo, hi) (counted from its start) to
// out[i + shift]. Pitch and level are worked out every controlSamples
// samples, the level interpolated in between; samples outside the range are
// not made, but the note's phases and its noise run on over them exactly.
void synthesize(const Score::Instrument& in, const Score::Note& note, int gate, int rate, Noise& noise,
                float* out, long shift, long lo, long hi) {
    const int total = noteLength(in, gate, rate);
    const double gateSeconds = double(gate) / rate;
    const double offLevel = envelopeAt(in, gateSeconds);
    const double duty = in.duty;
    // The difference of two saws a duty apart swings by 2.
    const double pulseScale = 1 / (2 * std::max(duty, 1 - duty));
    const auto dutyPhase = uint32_t(duty * phaseUnit);
    const Tables& table = tables();
    const double gain = in.vol * note.level;
    const bool noisy = in.wave == Wave::NOISE || in.wave == Wave::METAL;
    const bool shortNoise = in.wave == Wave::METAL;

    // A cycling voice sounds one note of the chord at a time on one phase.
    const bool cycling = in.cycleHz > 0 && note.midi.size() > 1;
    const size_t oscillators = cycling ? 1 : note.midi.size();
    std::vector<uint32_t> phases(oscillators, 0);
    std::vector<double> dts(oscillators, 0.0);
    double env = levelAt(in, 0, gateSeconds, offLevel) * gain;
    for (int blockStart = 0; blockStart < total; blockStart += controlSamples) {
        const int blockEnd = std::min(total, blockStart + controlSamples);
        const int n = blockEnd - blockStart;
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
        const double envStep = (envEnd - env) / n;
        const long from = std::max<long>(blockStart, lo), to = std::min<long>(blockEnd, hi);
        // A block wholly in the range is added in place, one partly in it
        // by way of `part`.
        const bool whole = from == blockStart && to == blockEnd;
        float part[controlSamples] = {};
        float* o = whole ? out + blockStart + shift : part;
        for (long i = from; i < to && !whole; ++i)
            part[i - blockStart] = out[i + shift];
        for (size_t k = 0; k < oscillators; ++k) {
            const double dt = dts[k];
            const auto increment = uint32_t(dt * phaseUnit);
            uint32_t& p = phases[k];
            if (from >= to) {
                p += increment * uint32_t(n);
                for (int i = 0; noisy && i < n; ++i)
                    noise.next(std::min(1.0, 8 * dt), shortNoise);
                continue;
            }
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
        for (long i = from; i < to && !whole; ++i)
            out[i + shift] = part[i - blockStart];
        env = envEnd;
    }
}

// Adds the note's samples that fall in window[0 .. n) to it, the note
// starting at window index `shift` (which may lie outside). A note with
// filters of its own is made whole apart first, so they act on it alone.
void renderNote(const Score::Instrument& in, const Score::Note& note, int gate, int rate, Noise& noise,
                float* window, long shift, long n) {
    const long total = noteLength(in, gate, rate);
    const long lo = std::max(0L, -shift), hi = std::min(total, n - shift);
    if (in.lowpassHz <= 0 && in.highpassHz <= 0) {
        synthesize(in, note, gate, rate, noise, window, shift, lo, hi);
        return;
    }
    std::vector<float> own(size_t(total), 0.0f);
    synthesize(in, note, gate, rate, noise, own.data(), 0, 0, total);
    if (lo >= hi) return;
    if (in.lowpassHz > 0) lowpass(own, in.lowpassHz, rate);
    if (in.highpassHz > 0) {
        double y = 0, prev = 0;
        highpass(own.data(), own.size(), std::exp(-twoPi * in.highpassHz / rate), y, prev, true);
    }
    for (long i = lo; i < hi; ++i)
        window[i + shift] += own[size_t(i)];
}

// A score's notes placed in time. The samples of the whole sound (for a
// loop, before what rings on past its end is folded back onto its start) are
// made a window at a time, each summed voice by voice and note by note as
// if the whole were made at once, so the result does not depend on the
// windows.
class Track {
public:
    Track(const Score& score, int rate) : _score(score), _rate(rate), _step(Synth::stepSamples(score, rate)) {
        _length = score.loopSteps > 0 ? size_t(score.loopSteps) * size_t(_step) : 0;
        _reach = _length;
        for (const auto& voice : score.voices) {
            // A voice's noise runs on from note to note. A one-shot is made
            // in one go, in note order; for a loop, made a window at a time,
            // the noise's state at each note's start is found first by making
            // the voice's notes in order.
            auto& states = _noise.emplace_back();
            Noise noise;
            const bool noisy = voice.instrument.wave == Wave::NOISE || voice.instrument.wave == Wave::METAL;
            for (const auto& note : voice.notes) {
                if (_length > 0) states.push_back(noise);
                if (_length > 0 && noisy)
                    renderNote(voice.instrument, note, note.steps * _step, rate, noise, nullptr, 0, 0);
                _reach = std::max(_reach, start(voice, note) + length(voice, note));
            }
        }
    }
    // A loop's length in samples, 0 for a one-shot.
    size_t loopLength() const { return _length; }
    // The samples to the end of the last sound.
    size_t reach() const { return _reach; }

    // Adds samples [from, from + n) to window.
    void add(size_t from, float* window, size_t n) const {
        for (size_t v = 0; v < _score.voices.size(); ++v) {
            const auto& voice = _score.voices[v];
            Noise noise;
            for (size_t k = 0; k < voice.notes.size(); ++k) {
                const auto& note = voice.notes[k];
                const size_t s = start(voice, note);
                if (s >= from + n || s + length(voice, note) <= from) continue;
                if (!_noise[v].empty()) noise = _noise[v][k];
                renderNote(voice.instrument, note, note.steps * _step, _rate, noise, window,
                           long(s) - long(from), long(n));
            }
        }
    }
    // Adds a loop's samples [from, from + n) with what rings on past its end
    // (once round or more) on top.
    void addFolded(size_t from, float* window, size_t n, std::vector<float>& scratch) const {
        add(from, window, n);
        for (size_t later = from + _length; later < _reach; later += _length) {
            const size_t m = std::min(n, _reach - later);
            scratch.assign(m, 0.0f);
            add(later, scratch.data(), m);
            for (size_t i = 0; i < m; ++i)
                window[i] += scratch[i];
        }
    }

private:
    size_t start(const Score::Voice& voice, const Score::Note& note) const {
        const size_t s = size_t(note.startStep + voice.instrument.delaySteps) * size_t(_step);
        return _length > 0 ? s % _length : s;
    }
    size_t length(const Score::Voice& voice, const Score::Note& note) const {
        return size_t(noteLength(voice.instrument, note.steps * _step, _rate));
    }

    const Score& _score;
    int _rate, _step;
    size_t _length = 0, _reach = 0;
    std::vector<std::vector<Noise>> _noise;
};

// Removes what lies below about 10 Hz (the offsets that envelopes and thin
// pulses leave) and applies the score's gain.
struct DcBlock {
    double a, gain, y = 0, prev = 0;
    explicit DcBlock(int rate, double g) : a(std::exp(-twoPi * 10.0 / rate)), gain(g) {}
    void apply(float* s, size_t n) { highpass(s, n, a, y, prev, true, gain); }
};

// The whole of a loop is made a window of this many samples at a time.
constexpr size_t loopWindow = 32768;

} // namespace

struct SynthLoop::Parts {
    Parts(Score s, int r, size_t b)
        : score(std::move(s)), rate(r), block(b), track(score, r), start(r, score.gain) {}
    const Score score;
    const int rate;
    const size_t block;
    const Track track;
    // The offset filter as it stands where the loop starts: it first runs
    // over the loop's last quarter second (some fifteen time constants), so
    // its state there is the one the end leaves and the seam stays
    // continuous.
    DcBlock start;
    // What the filtered loop keeps of an offset, which the filter loses
    // before rounding; and the filter's state at each block's start.
    double mean = 0;
    struct State {
        double y, prev;
    };
    std::vector<State> states;
};

SynthLoop::SynthLoop(Score score, int rate, size_t blockSize) {
    if (score.loopSteps <= 0) throw std::invalid_argument("a loop is made of a score with a loop line");
    auto parts = std::make_unique<Parts>(std::move(score), rate, std::max<size_t>(1, blockSize));
    const Track& track = parts->track;
    const size_t length = track.loopLength(), block = parts->block;
    const size_t warm = std::min(length, size_t(rate / 4));
    // The pass over the loop goes a window of whole blocks at a time (small
    // blocks would cost more: a filtered note is made whole for each block
    // it sounds in).
    const size_t span = block * std::max<size_t>(1, loopWindow / block);
    std::vector<float> window(std::max(span, warm), 0.0f), scratch;
    DcBlock& start = parts->start;
    track.addFolded(length - warm, window.data(), warm, scratch);
    start.prev = window[0];
    highpass(window.data(), warm, start.a, start.y, start.prev, false);
    // The filter's state is noted at each block's start; the mean sums the
    // filtered samples in order, whatever the windows.
    DcBlock dc = start;
    double mean = 0;
    for (size_t from = 0; from < length; from += span) {
        const size_t n = std::min(span, length - from);
        std::fill_n(window.begin(), n, 0.0f);
        track.addFolded(from, window.data(), n, scratch);
        for (size_t at = 0; at < n; at += block) {
            parts->states.push_back({dc.y, dc.prev});
            dc.apply(window.data() + at, std::min(block, n - at));
        }
        for (size_t i = 0; i < n; ++i)
            mean += window[i];
    }
    parts->mean = mean / double(length);
    _parts = std::move(parts);
}

SynthLoop::~SynthLoop() = default;

size_t SynthLoop::length() const {
    return _parts->track.loopLength();
}

size_t SynthLoop::blockSize() const {
    return _parts->block;
}

void SynthLoop::render(size_t index, std::span<float> out) const {
    const Parts& p = *_parts;
    const size_t from = index * p.block, n = std::min(p.block, length() - from);
    std::fill_n(out.begin(), n, 0.0f);
    std::vector<float> scratch;
    p.track.addFolded(from, out.data(), n, scratch);
    DcBlock dc = p.start;
    dc.y = p.states[index].y;
    dc.prev = p.states[index].prev;
    dc.apply(out.data(), n);
    for (size_t i = 0; i < n; ++i)
        out[i] = float(out[i] - p.mean);
}

int Synth::stepSamples(const Score& score, int rate) {
    return std::max(1, int(std::lround(rate * 15.0 / score.tempo)));
}

void Synth::render(const Score& score, int rate, const std::function<void(std::span<const float>)>& out) {
    if (score.loopSteps > 0) {
        const SynthLoop loop(score, rate, loopWindow);
        std::vector<float> window(loopWindow);
        for (size_t from = 0, index = 0; from < loop.length(); from += loopWindow, ++index) {
            loop.render(index, window);
            out(std::span<const float>(window.data(), std::min(loopWindow, loop.length() - from)));
        }
        return;
    }
    const Track track(score, rate);
    std::vector<float> s(track.reach(), 0.0f);
    track.add(0, s.data(), s.size());
    // Trailing silence (rests after the last note) goes.
    while (!s.empty() && s.back() == 0.0f)
        s.pop_back();
    DcBlock(rate, score.gain).apply(s.data(), s.size());
    // A short fade, so the filtered tail ends on silence.
    const size_t fade = std::min(s.size(), size_t(rate / 200));
    for (size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= float(i) / float(fade);
    out(s);
}

std::vector<float> Synth::render(const Score& score, int rate) {
    std::vector<float> samples;
    render(score, rate,
           [&](std::span<const float> block) { samples.insert(samples.end(), block.begin(), block.end()); });
    return samples;
}

} // namespace dv
