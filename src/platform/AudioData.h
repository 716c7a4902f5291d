#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Samples made as they are played, a block at a time, so that a long sound
// is never held whole. Blocks are numbered from 0 and hold blockSize()
// samples each, the last one what remains. render() may be called from any
// thread but the audio thread (it takes too long there), for several blocks
// at once, in any order.
class AudioBlocks {
public:
    virtual ~AudioBlocks() = default;
    // Samples in all.
    virtual size_t length() const = 0;
    virtual size_t blockSize() const = 0;
    // Writes block `index`'s samples to out.
    virtual void render(size_t index, int16_t* out) const = 0;
};

// A sound's samples: mono, signed 16 bit, at `rate` samples per second,
// either held whole in `samples` or made as they play by `blocks` (then
// `samples` stays empty). Shared read-only between the clips made of it and
// the audio thread.
struct AudioData {
    std::string name;
    int rate = 22050;
    std::vector<int16_t> samples;
    std::shared_ptr<const AudioBlocks> blocks;
    size_t length() const { return blocks ? blocks->length() : samples.size(); }
    double lengthMs() const { return rate > 0 ? length() * 1000.0 / rate : 0; }
};

} // namespace platform
