#pragma once

#include "mirel/MrlSprite.h"

#include <functional>
#include <memory>

namespace mirel {

// A screen-sized colour shown at full opacity that fades away over a
// duration, then calls its callback once.
class MrlFlash : public MrlSprite {
public:
    double _delay = 0;
    std::function<void()> _complete;

    MrlFlash();

    // Without force, a running flash ignores the start.
    void start(uint32_t colour = 0xFFFFFFFF, double duration = 1, std::function<void()> callback = nullptr,
               bool force = false);
    void update() override;
    void stop() { exists = false; }
};

using MrlFlashPtr = std::shared_ptr<MrlFlash>;

} // namespace mirel
