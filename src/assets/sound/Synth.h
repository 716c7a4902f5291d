#pragma once

#include "assets/sound/Score.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace dv {

// Renders a score to mono samples in -1..1 (before the score's own levels are
// checked; nothing is clipped here). A looping score becomes exactly its loop
// length, with every sound that rings past the end carried over to the start,
// so the loop is as continuous at its seam as anywhere else. A one-shot ends
// when its last release has.
class Synth {
public:
    // Hands the samples to `out` in order, a loop in blocks of a few
    // thousand samples (it is never held whole: it is made twice over, the
    // first time for its mean), a one-shot in one block.
    static void render(const Score& score, int rate, const std::function<void(std::span<const float>)>& out);
    static std::vector<float> render(const Score& score, int rate);
    // Samples per step at the score's tempo, rounded: a loop's length is a
    // whole number of samples.
    static int stepSamples(const Score& score, int rate);
};

// A looping score made a block at a time, any block at any time and from any
// thread, each block's samples those of render(). One pass over the loop
// first finds what a block needs of all that comes before it (the loop's
// mean and the offset filter's state where the block starts: a few numbers
// per block); nothing else is held but the score.
class SynthLoop {
public:
    // Throws std::invalid_argument for a score without a loop.
    SynthLoop(Score score, int rate, size_t blockSize);
    ~SynthLoop();
    SynthLoop(const SynthLoop&) = delete;
    SynthLoop& operator=(const SynthLoop&) = delete;
    // The loop's length in samples.
    size_t length() const;
    size_t blockSize() const;
    // Block `index`'s samples into out: blockSize of them, the last block
    // what remains of the loop.
    void render(size_t index, std::span<float> out) const;

private:
    struct Parts;
    std::unique_ptr<const Parts> _parts;
};

} // namespace dv
