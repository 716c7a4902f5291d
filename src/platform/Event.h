#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Event type names, as listeners register for them.
namespace events {
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* KEY_UP = "keyUp";
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
inline constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
inline constexpr const char* TAP = "tap";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
// The window lost or regained the keyboard focus.
inline constexpr const char* FOCUS_OUT = "focusOut";
inline constexpr const char* FOCUS_IN = "focusIn";
} // namespace events

enum class EventPhase { CAPTURING = 1, AT_TARGET = 2, BUBBLING = 3 };

// One event, of any kind; the fields that do not apply to its kind stay 0.
struct Event {
    std::string type;
    EventPhase phase = EventPhase::AT_TARGET;
    // Key events: the engine's key code and the character code (27 for Escape).
    int keyCode = 0;
    int charCode = 0;
    // Pointer events: position on the stage in stage pixels.
    double stageX = 0, stageY = 0;
    bool buttonDown = false;

    void stopPropagation() { _stopped = true; }
    void stopImmediatePropagation() { _stopped = _stoppedNow = true; }
    void preventDefault() { _defaultPrevented = true; }
    bool propagationStopped() const { return _stopped; }
    bool immediateStopped() const { return _stoppedNow; }
    bool isDefaultPrevented() const { return _defaultPrevented; }

private:
    bool _stopped = false, _stoppedNow = false, _defaultPrevented = false;
};

using Listener = std::function<void(Event&)>;
// Identifies one registration; 0 is never issued.
using ListenerId = uint64_t;

// Listeners in the order they run: capture-phase listeners before the others
// (for events that have a capture phase), higher priority first, then
// registration order. A listener added or removed during a dispatch takes
// effect from the next dispatch; a removed listener is not called again.
class EventDispatcher {
public:
    ListenerId addEventListener(const std::string& type, Listener fn, bool useCapture = false,
                                int priority = 0);
    // Removing an unknown or already removed id does nothing.
    void removeEventListener(ListenerId id);
    bool hasListener(ListenerId id) const;
    size_t listenerCount(const std::string& type) const;
    // Capture listeners run only when withCapture is set (pointer events
    // aimed at a child of the stage); then the at-target/bubbling ones.
    void dispatchEvent(Event& e, bool withCapture = false);

private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener fn;
        bool useCapture;
        int priority;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    uint64_t _nextId = 1;
};

} // namespace platform
