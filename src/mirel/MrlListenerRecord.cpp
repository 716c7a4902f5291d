/*
 * Keeps an owner's stage listeners in a list so that they can be taken off and put back. A nonzero
 * id marks a live registration; registerOn and unregister switch a record between the two states,
 * and each does nothing when the record is already there.
 */
#include "mirel/MrlListenerRecord.h"

namespace mirel {

void MrlListenerRecord::registerOn(const std::shared_ptr<platform::Stage>& s) {
    if (!s || id != 0) return;
    platform::Listener call;
    if (Weak) {
        // Captures a weak reference and not this: records move inside the vector, and once the
        // handler is freed the call does nothing.
        std::weak_ptr<platform::Listener> w = Listener;
        call = [w](platform::Event& e) {
            if (auto f = w.lock()) (*f)(e);
        };
    } else {
        MrlHandler h = Listener;
        call = [h](platform::Event& e) { (*h)(e); };
    }
    id = s->addEventListener(Type, std::move(call), UseCapture, Priority);
    stage = s;
}

void MrlListenerRecord::unregister() {
    if (id == 0) return;
    // With the stage gone there is nothing to remove, but the id is still cleared so that the
    // record can register again.
    if (auto s = stage.lock()) s->removeEventListener(id);
    id = 0;
}

void MrlListenerRecord::add(List& list, const std::shared_ptr<platform::Stage>& stage,
                            const std::string& type, const MrlHandler& handler, bool capture, int priority,
                            bool weak) {
    MrlListenerRecord r;
    r.Type = type;
    r.Listener = handler;
    r.UseCapture = capture;
    r.Priority = priority;
    r.Weak = weak;
    r.registerOn(stage);
    list.push_back(std::move(r));
}

void MrlListenerRecord::remove(List& list, const std::string& type, const MrlHandler& handler) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->Type == type && it->Listener == handler) {
            it->unregister();
            list.erase(it);
            return;
        }
    }
}

void MrlListenerRecord::clear(List& list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        it->unregister();
    list.clear();
}

} // namespace mirel
