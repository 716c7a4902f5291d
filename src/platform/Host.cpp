/*
 * Tracks the running host in one file-level pointer set by the latest constructor, and opens each
 * frame with sound completions, then ENTER_FRAME on the stage.
 */
#include "platform/Host.h"

#include "platform/Audio.h"
#include "platform/Clock.h"

namespace platform {

namespace {
Host* g_current = nullptr;
} // namespace

Host* Host::current() {
    return g_current;
}

Host::Host(int width, int height) : _stage(std::make_shared<Stage>(width, height)) {
    g_current = this;
}

void Host::resetStatics() {
    g_current = nullptr;
    Clock::setSource(nullptr);
}

void Host::enterFrame() {
    // Sound completions run between frames, before the frame's update.
    Audio::pump();
    Event e;
    e.type = events::ENTER_FRAME;
    _stage->dispatchEvent(e);
}

void Host::release() {
    // A newer host may have registered since, and its entry must survive the end of this one.
    if (g_current == this) g_current = nullptr;
}

} // namespace platform
