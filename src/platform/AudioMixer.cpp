/*
 * Mixes the playing voices into 16-bit stereo, resampling each by stepping a fractional cursor. A
 * voice whose data is made in blocks reads from a small ring of slots: start renders its first
 * blocks, and the filler thread or fillAhead renders the later ones. One lock guards voices, slots
 * and completions, but blocks are rendered with it released so that mix is not held up. A finished
 * voice leaves a completion, which waits for takeCompleted.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixer::AudioMixer(int rate, int maxChannels, Fill fill)
    : _rate(rate), _maxChannels(maxChannels), _fill(fill) {}

AudioMixer::~AudioMixer() {
    {
        // Set under the lock, so the filler cannot test the flag, miss the notification and then
        // wait for good.
        std::lock_guard guard(_lock);
        _stopping = true;
    }
    _wanted.notify_all();
    // At most the block under way is waited for.
    if (_filler.joinable()) _filler.join();
}

// Pan only lowers the opposite side: volume 0.8 with pan 0.5 gives left 0.4 and right 0.8.
void AudioMixer::gains(AudioTransform t, float& left, float& right) {
    double v = std::clamp(t.volume, 0.0, 1.0);
    double pan = std::clamp(t.pan, -1.0, 1.0);
    left = float(v * (pan > 0 ? 1 - pan : 1));
    right = float(v * (pan < 0 ? 1 + pan : 1));
}

// Counts output frames rather than reading the cursor, which jumps back on repeats: startMs 500
// and 22050 frames at 22050 Hz give 1500.
double AudioMixer::positionOf(const Voice& v) const {
    return v.startMs + v.framesPlayed * 1000.0 / _rate;
}

bool AudioMixer::Ahead::has(size_t block) const {
    return std::find(blocks.begin(), blocks.begin() + count, block) != blocks.begin() + count;
}

// Lists the distinct blocks the voice needs next, nearest first, wrapping to passStart while
// passes remain. With 10 samples in blocks of 4, cursor 5, passStart 0, one pass left and room for
// three, it gives 1, 2, 0.
AudioMixer::Ahead AudioMixer::ahead(const Voice& v) {
    Ahead out;
    const size_t length = v.data->length(), size = v.ring->source->blockSize();
    int passes = v.passesLeft;
    size_t at = size_t(v.cursor);
    // Between mixes the cursor may rest at or past the end with passes still to play.
    if (at >= length) {
        if (passes == 0) return out;
        --passes;
        at = size_t(v.passStart);
    }
    size_t block = at / size;
    // A pass shorter than the ring comes round to blocks already listed.
    for (size_t steps = 0; out.count < RING && steps < 2 * RING; ++steps) {
        if (!out.has(block)) out.blocks[out.count++] = block;
        if ((block + 1) * size < length) {
            ++block;
        } else if (passes > 0) {
            --passes;
            block = size_t(v.passStart) / size;
        } else {
            break;
        }
    }
    return out;
}

void AudioMixer::render(const Ring& ring, size_t block, std::vector<int16_t>& out) {
    out.resize(ring.source->blockSize());
    ring.source->render(block, out.data());
}

uint64_t AudioMixer::start(std::shared_ptr<const AudioData> data, double startMs, int repeats,
                           AudioTransform transform) {
    {
        std::lock_guard guard(_lock);
        if (_voices.size() >= _maxChannels || !data || data->rate <= 0) return 0;
    }
    Voice v;
    v.startMs = std::max(0.0, startMs);
    // Cursor and step count source samples: 500 ms into a 22050 Hz sound is sample 11025, and at
    // 44100 Hz output the step is 0.5.
    v.passStart = v.startMs * data->rate / 1000.0;
    v.cursor = v.passStart;
    v.step = double(data->rate) / _rate;
    v.passesLeft = std::max(0, repeats);
    v.framesPlayed = 0;
    gains(transform, v.left, v.right);
    v.data = std::move(data);
    const bool atEnd = v.passStart >= double(v.data->length());
    if (v.data->blocks && !atEnd) {
        v.ring = std::make_shared<Ring>();
        v.ring->source = v.data->blocks;
        const Ahead first = ahead(v);
        // Up to two blocks are ready before the voice can be mixed, so it does not open with
        // silence while the filler wakes.
        for (size_t k = 0; k < std::min<size_t>(2, first.count); ++k) {
            render(*v.ring, first.blocks[k], v.ring->slots[k].samples);
            v.ring->slots[k].block = first.blocks[k];
        }
    }
    std::unique_lock lock(_lock);
    // The lock was released for rendering, so the earlier check no longer holds.
    if (_voices.size() >= _maxChannels) return 0;
    v.id = _nextId++;
    if (atEnd) {
        // Nothing to play from there: it ends at once, with no repeats.
        _completed.push_back({v.id, v.startMs});
        return v.id;
    }
    // Read before the move below empties the ring pointer.
    const bool streamed = v.ring != nullptr;
    _voices.push_back(std::move(v));
    const uint64_t id = _voices.back().id;
    if (streamed && _fill == Fill::onThread && !_filler.joinable())
        _filler = std::thread([this] { fillLoop(); });
    lock.unlock();
    if (streamed) _wanted.notify_one();
    return id;
}

void AudioMixer::stop(uint64_t channel) {
    std::lock_guard guard(_lock);
    std::erase_if(_voices, [&](const Voice& v) { return v.id == channel; });
    // A voice may have ended but not been collected; dropping its entry keeps a stopped channel
    // from completing.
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

// Looks up the slot only on entering another block or while the block is missing. An index before
// blockStart wraps around as unsigned and so also counts as outside. A missing block sounds as
// silence while the cursor moves on, and moved asks for the filler.
int16_t AudioMixer::ringSample(Voice& v, size_t i, bool& moved) {
    if (!v.blockSamples || i - v.blockStart >= v.blockLength) {
        const size_t size = v.ring->source->blockSize();
        const size_t block = i / size;
        v.blockStart = block * size;
        v.blockLength = std::min(size, v.data->length() - v.blockStart);
        v.blockSamples = nullptr;
        for (const auto& slot : v.ring->slots)
            if (slot.block == block) v.blockSamples = slot.samples.data();
        if (block != v.block || !v.blockSamples) moved = true;
        v.block = block;
        if (!v.blockSamples) return 0;
    }
    return v.blockSamples[i - v.blockStart];
}

void AudioMixer::mix(int16_t* out, int frames) {
    std::unique_lock lock(_lock);
    _sum.assign(size_t(frames) * 2, 0.0f);
    bool moved = false;
    for (auto& v : _voices) {
        const int16_t* whole = v.data->samples.data();
        const double end = double(v.data->length());
        // The slots may have changed since the last mix.
        v.blockSamples = nullptr;
        for (int f = 0; f < frames; ++f) {
            if (v.cursor >= end) {
                if (v.passesLeft == 0) break;
                --v.passesLeft;
                // Carries the overshoot into the next pass, so repeats keep time: with end 100,
                // passStart 0 and cursor 100.5, it resumes at 0.5.
                v.cursor = v.passStart + (v.cursor - end);
                // The overshoot can exceed a very short pass. Since start admits no voice with
                // passStart at the end, this index is in range.
                if (v.cursor >= end) v.cursor = v.passStart;
            }
            const size_t i = size_t(v.cursor);
            float x = (v.ring ? ringSample(v, i, moved) : whole[i]) * (1.0f / 32768.0f);
            _sum[2 * f] += x * v.left;
            _sum[2 * f + 1] += x * v.right;
            v.cursor += v.step;
            ++v.framesPlayed;
        }
        // Uses the same condition as the erase below, so a voice is removed exactly when its
        // completion is recorded.
        if (v.cursor >= end && v.passesLeft == 0) _completed.push_back({v.id, positionOf(v)});
    }
    std::erase_if(_voices,
                  [](const Voice& v) { return v.cursor >= double(v.data->length()) && v.passesLeft == 0; });
    // Loud sums clip instead of wrapping: 1.5 becomes 32767.
    for (size_t i = 0; i < _sum.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(_sum[i] * 32768.0f, -32768.0f, 32767.0f)));
    lock.unlock();
    if (moved) _wanted.notify_one();
}

// Picks the most urgent missing block and reserves a slot for it. The caller must hold the lock.
bool AudioMixer::nextWork(Work& work) {
    // Nearest first: every channel's next block before any channel's one after.
    std::vector<Ahead> wants;
    for (const auto& v : _voices)
        wants.push_back(v.ring ? ahead(v) : Ahead{});
    for (size_t depth = 0; depth < RING; ++depth) {
        for (size_t k = 0; k < _voices.size(); ++k) {
            const Ahead& want = wants[k];
            if (depth >= want.count) continue;
            Ring& ring = *_voices[k].ring;
            const size_t block = want.blocks[depth];
            // Pending blocks count as present, so none is rendered twice at once.
            if (std::any_of(ring.slots.begin(), ring.slots.end(),
                            [&](const Ring::Slot& s) { return s.block == block || s.pending == block; }))
                continue;
            // A slot that holds no wanted block: there is one, as at most
            // RING blocks are wanted. It holds nothing until filled.
            for (size_t s = 0; s < RING; ++s) {
                Ring::Slot& slot = ring.slots[s];
                if (slot.pending != NONE || want.has(slot.block)) continue;
                slot.block = NONE;
                slot.pending = block;
                // The work shares ownership of the ring, which therefore survives if the voice is
                // stopped during rendering.
                work = {_voices[k].ring, block, s};
                return true;
            }
        }
    }
    return false;
}

// Needs the lock: mix must see the samples and the block number change together.
void AudioMixer::install(const Work& work, std::vector<int16_t>& samples) {
    Ring::Slot& slot = work.ring->slots[work.slot];
    slot.samples.swap(samples);
    slot.block = work.block;
    slot.pending = NONE;
}

// Does the filler's work on the calling thread, until no block is left to fetch.
void AudioMixer::fillAhead() {
    std::vector<int16_t> samples;
    std::unique_lock lock(_lock);
    Work work;
    while (nextWork(work)) {
        lock.unlock();
        render(*work.ring, work.block, samples);
        lock.lock();
        install(work, samples);
    }
}

void AudioMixer::fillLoop() {
    // Kept between blocks: a slot's old samples come back to it.
    std::vector<int16_t> samples;
    std::unique_lock lock(_lock);
    while (!_stopping) {
        Work work;
        if (!nextWork(work)) {
            // Waiting releases the lock; after any wake-up the loop checks the flag and searches
            // again.
            _wanted.wait(lock);
            continue;
        }
        lock.unlock();
        render(*work.ring, work.block, samples);
        lock.lock();
        install(work, samples);
    }
}

} // namespace platform
