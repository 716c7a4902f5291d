#pragma once

namespace platform {

// What a channel is played at: volume 0..1 and pan -1 (left only) .. 1
// (right only). Out-of-range values are clamped when mixed.
struct AudioTransform {
    double volume = 1;
    double pan = 0;
    bool operator==(const AudioTransform&) const = default;
};

} // namespace platform
