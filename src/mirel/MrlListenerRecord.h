#pragma once

#include "platform/Display.h"
#include "platform/Event.h"

#include <memory>
#include <string>
#include <vector>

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

    // An owner's records, in registration order.
    using List = std::vector<MrlListenerRecord>;
    // Registers on the stage (none: kept, not registered) and keeps the
    // record at the end of the list.
    static void add(List& list, const std::shared_ptr<platform::Stage>& stage, const std::string& type,
                    const MrlHandler& handler, bool capture, int priority, bool weak);
    // Unregisters and drops the first record of (type, handler).
    static void remove(List& list, const std::string& type, const MrlHandler& handler);
    // Unregisters every record, the last first, and drops them.
    static void clear(List& list);
};

} // namespace mirel
