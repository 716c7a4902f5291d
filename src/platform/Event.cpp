#include "platform/Event.h"

#include "platform/ScratchList.h"

#include <algorithm>

namespace platform {

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn, bool useCapture,
                                             int priority) {
    ListenerId id = _nextId++;
    // The list stays in calling order: higher priority first, then the order
    // of adding; so a dispatch need not sort.
    auto at =
        std::find_if(_entries.begin(), _entries.end(), [&](const auto& e) { return e->priority < priority; });
    _entries.insert(at, std::make_shared<Entry>(Entry{id, type, std::move(fn), useCapture, priority, false}));
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](const auto& e) { return e->id == id; });
    if (it == _entries.end()) return;
    // A dispatch in progress holds its own snapshot; the flag keeps it from
    // calling the removed listener.
    (*it)->removed = true;
    _entries.erase(it);
}

bool EventDispatcher::hasListener(ListenerId id) const {
    return std::any_of(_entries.begin(), _entries.end(), [id](const auto& e) { return e->id == id; });
}

size_t EventDispatcher::listenerCount(const std::string& type) const {
    return size_t(
        std::count_if(_entries.begin(), _entries.end(), [&](const auto& e) { return e->type == type; }));
}

void EventDispatcher::dispatchEvent(Event& e, bool withCapture) {
    // The listeners as they are now, capture-phase ones first.
    thread_local ScratchList<std::shared_ptr<Entry>> scratch;
    auto lease = scratch.take();
    auto& listeners = lease.items();
    if (withCapture)
        for (const auto& en : _entries)
            if (en->useCapture && en->type == e.type) listeners.push_back(en);
    const size_t captured = listeners.size();
    for (const auto& en : _entries)
        if (!en->useCapture && en->type == e.type) listeners.push_back(en);

    // A stop ends the dispatch after the listeners of the current phase; an
    // immediate stop ends it at once.
    auto run = [&e, &listeners](size_t from, size_t to, EventPhase phase) {
        for (size_t i = from; i < to; ++i) {
            const auto& en = listeners[i];
            if (en->removed) continue;
            e.phase = phase;
            en->fn(e);
            if (e.immediateStopped()) return;
        }
    };
    run(0, captured, EventPhase::CAPTURING);
    if (e.propagationStopped()) return;
    run(captured, listeners.size(), withCapture ? EventPhase::BUBBLING : EventPhase::AT_TARGET);
}

} // namespace platform
