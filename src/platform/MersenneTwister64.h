#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

namespace platform {

// The 64-bit Mersenne Twister, output for output the standard library's
// std::mt19937_64 from the same seed or seed sequence. The library refills
// its state with a branch on each word's lowest bit, a coin toss that the
// processor mispredicts half the time; this refill computes the same words
// with a mask. Made empty at compile time (so that it is ready before any
// other static is made); the first draw from an engine never seeded seeds
// it from the system's entropy.
class MersenneTwister64 {
public:
    static constexpr std::size_t stateSize = 312;

    constexpr MersenneTwister64() = default;

    void seed(uint64_t value);
    void seed(std::seed_seq& sequence);

    uint64_t operator()() {
        if (_next >= stateSize) refill();
        uint64_t z = _state[_next++];
        z ^= (z >> 29) & 0x5555555555555555ull;
        z ^= (z << 17) & 0x71D67FFFEDA60000ull;
        z ^= (z << 37) & 0xFFF7EEE000000000ull;
        return z ^ (z >> 43);
    }

    // Moves past n outputs as if they were drawn, as std::mt19937_64's
    // discard: the state is refilled as often, the outputs are not tempered.
    void discard(uint64_t n) {
        while (n > 0) {
            if (_next >= stateSize) refill();
            const uint64_t left = stateSize - _next;
            const uint64_t taken = n < left ? n : left;
            _next += static_cast<std::size_t>(taken);
            n -= taken;
        }
    }

private:
    // Seeds from entropy first when never seeded, then makes the next
    // stateSize words.
    void refill();

    std::array<uint64_t, stateSize> _state{};
    // stateSize + 1: never seeded.
    std::size_t _next = stateSize + 1;
};

} // namespace platform
