#pragma once

#include "assets/sound/Score.h"

#include <functional>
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

} // namespace dv
