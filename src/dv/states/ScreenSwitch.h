#pragma once

#include "mirel/MrlFade.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"

#include <functional>
#include <memory>

namespace dv {

// The object drawn fixed to the screen, whatever the camera shows.
template <class T> std::shared_ptr<T> fixedToScreen(std::shared_ptr<T> object) {
    object->scrollFactor = std::make_shared<mirel::MrlPoint>(0, 0);
    return object;
}

// A forced fade out to black over the seconds; when it completes, the next
// screen (asked of `next` then, so the last choice made during the fade
// counts) replaces the whole stack. The fade calls back every frame until
// the switch stops it: only the first call switches, and only while the
// screen that started it still runs. `prepare` sees the new screen after
// its create and before its init.
inline void fadeThenSwitch(mirel::MrlState& from, double seconds, std::function<mirel::MrlStateClass()> next,
                           std::function<void(mirel::MrlState&)> prepare = nullptr) {
    auto fade = mirel::MrlGraphics::fade;
    if (!fade) return;
    std::weak_ptr<mirel::MrlState> weak = std::static_pointer_cast<mirel::MrlState>(from.shared_from_this());
    auto done = std::make_shared<bool>(false);
    fade->start(
        true, 0xFF000000, seconds,
        [weak, done, next = std::move(next), prepare = std::move(prepare)] {
            auto me = weak.lock();
            if (*done || !me || me->destroyed) return;
            *done = true;
            mirel::MrlStateClass make = next();
            auto screen = make ? make() : nullptr;
            if (!screen) return;
            mirel::MrlGraphics::setState(screen);
            if (prepare) prepare(*screen);
        },
        true);
}

} // namespace dv
