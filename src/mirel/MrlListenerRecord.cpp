#include "mirel/MrlListenerRecord.h"

namespace mirel {

void MrlListenerRecord::registerOn(const std::shared_ptr<platform::Stage>& s) {
    if (!s || id != 0) return;
    platform::Listener call;
    if (Weak) {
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
    if (auto s = stage.lock()) s->removeEventListener(id);
    id = 0;
}

} // namespace mirel
