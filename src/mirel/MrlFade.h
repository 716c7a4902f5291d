#pragma once

#include "mirel/MrlSprite.h"

#include <functional>
#include <memory>

namespace platform {
class TextField;
}

namespace mirel {

// A screen-sized colour whose alpha rises to 1 (fade out) or falls to 0
// (fade in) over a duration. A complete fade stays in existence and calls
// its callback again in every frame until it is stopped or force-restarted.
class MrlFade : public MrlSprite {
public:
    bool _fadeOut = true;
    double _delay = 0;
    std::function<void()> _complete;

    MrlFade();

    // Without force, a fade that exists only takes the new direction.
    void start(bool fadeOut = true, uint32_t colour = 0xFF000000, double duration = 1,
               std::function<void()> callback = nullptr, bool force = false);
    void update() override;
    void stop() { exists = false; }
    // One step of a text field's colour tween.
    static void fadeText(double red, double green, double blue, platform::TextField& field);

private:
    void complete();
};

using MrlFadePtr = std::shared_ptr<MrlFade>;

} // namespace mirel
