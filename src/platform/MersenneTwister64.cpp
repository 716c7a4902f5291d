#include "platform/MersenneTwister64.h"

namespace platform {

namespace {

constexpr std::size_t shift = 156;
constexpr uint64_t upperBits = ~0ull << 31, lowerBits = ~upperBits;
constexpr uint64_t twist = 0xB5026F5AA96619E9ull;

// The next word at a place from its own upper bits, the following word's
// lower bits and the word `shift` places on.
uint64_t mixed(uint64_t word, uint64_t following, uint64_t far) {
    const uint64_t y = (word & upperBits) | (following & lowerBits);
    return far ^ (y >> 1) ^ ((0 - (y & 1)) & twist);
}

} // namespace

void MersenneTwister64::seed(uint64_t value) {
    _state[0] = value;
    for (std::size_t i = 1; i < stateSize; ++i)
        _state[i] = 6364136223846793005ull * (_state[i - 1] ^ (_state[i - 1] >> 62)) + i;
    _next = stateSize;
}

void MersenneTwister64::seed(std::seed_seq& sequence) {
    // Two 32-bit words of the sequence per state word, low one first.
    std::array<uint32_t, 2 * stateSize> words{};
    sequence.generate(words.begin(), words.end());
    bool zero = true;
    for (std::size_t i = 0; i < stateSize; ++i) {
        _state[i] = words[2 * i] | static_cast<uint64_t>(words[2 * i + 1]) << 32;
        zero = zero && (i == 0 ? (_state[0] & upperBits) == 0 : _state[i] == 0);
    }
    // A state of zeros would give zeros forever.
    if (zero) _state[0] = 1ull << 63;
    _next = stateSize;
}

void MersenneTwister64::refill() {
    if (_next > stateSize) seed(std::random_device{}());
    std::size_t i = 0;
    for (; i < stateSize - shift; ++i)
        _state[i] = mixed(_state[i], _state[i + 1], _state[i + shift]);
    for (; i < stateSize - 1; ++i)
        _state[i] = mixed(_state[i], _state[i + 1], _state[i + shift - stateSize]);
    _state[stateSize - 1] = mixed(_state[stateSize - 1], _state[0], _state[shift - 1]);
    _next = 0;
}

} // namespace platform
