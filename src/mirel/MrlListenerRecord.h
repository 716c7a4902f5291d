#pragma once

#include "platform/Display.h"
#include "platform/Event.h"

#include <memory>
#include <string>

namespace mirel {

// A handler's identity is its shared function object: removal, pause and
// resume find a registration by (type, handler), never by comparing functions.
using MrlHandler = std::shared_ptr<platform::Listener>;

inline MrlHandler makeHandler(platform::Listener fn) {
    return std::make_shared<platform::Listener>(std::move(fn));
}

// One stage registration made through an object's own addEventListener.
struct MrlListenerRecord {
    std::string Type;
    MrlHandler Listener;
    bool UseCapture = false;
    int Priority = 0;
    bool Weak = true;
    // The live registration, 0 while paused; and the stage it was made on.
    platform::ListenerId id = 0;
    std::weak_ptr<platform::Stage> stage;

    // Registers on the stage; with weak set the stage holds only a weak
    // reference to the handler, so the registration dies with its owner.
    void registerOn(const std::shared_ptr<platform::Stage>& s);
    void unregister();
};

} // namespace mirel
