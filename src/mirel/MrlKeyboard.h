#pragma once

#include "platform/Event.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace mirel {

// Polled key state: each key is -1 (just released), 0 (up), 1 (held) or 2
// (just pressed), stepped once per frame by update(). Events arrive between
// steps, so a press and release between two frames still reads just
// released for one frame.
class MrlKeyboard {
public:
    struct Key {
        std::string name;
        int current = 0;
        int last = 0;
        // The named flag below, true from key-down to key-up.
        bool* flag = nullptr;
    };

    static constexpr int _t = 256;
    std::array<std::optional<Key>, _t> _map;
    std::unordered_map<std::string, int> _lookup;
    // Called with the event when a key goes down fresh, before its state changes.
    std::function<void(platform::Event&)> onJustPressed;

    bool A = false, B = false, C = false, D = false, E = false, F = false, G = false, H = false, I = false,
         J = false, K = false, L = false, M = false, N = false, O = false, P = false, Q = false, R = false,
         S = false, T = false, U = false, V = false, W = false, X = false, Y = false, Z = false;
    bool ZERO = false, ONE = false, TWO = false, THREE = false, FOUR = false, FIVE = false, SIX = false,
         SEVEN = false, EIGHT = false, NINE = false;
    bool F1 = false, F2 = false, F3 = false, F4 = false, F5 = false, F6 = false, F7 = false, F8 = false,
         F9 = false, F10 = false, F11 = false, F12 = false;
    bool ESCAPE = false, MINUS = false, PLUS = false, DELETE = false, BACKSPACE = false, LBRACKET = false,
         RBRACKET = false, BACKSLASH = false, CAPSLOCK = false, SEMICOLON = false, QUOTE = false,
         ENTER = false, SHIFT = false, COMMA = false, PERIOD = false, SLASH = false, CONTROL = false,
         ALT = false, SPACE = false, UP = false, DOWN = false, LEFT = false, RIGHT = false,
         NONUMLOCK_5 = false, TAB = false;

    MrlKeyboard();
    MrlKeyboard(const MrlKeyboard&) = delete;
    MrlKeyboard& operator=(const MrlKeyboard&) = delete;

    // The flag is looked up among the named fields; a name without one gets none.
    void addKey(const std::string& name, int code);
    void handleKeyDown(platform::Event& event);
    void handleKeyUp(platform::Event& event);
    void update();
    void reset();

    // A name outside the table reads false for all three.
    bool pressed(const std::string& name) const;
    bool justPressed(const std::string& name) const;
    bool justReleased(const std::string& name) const;

    // The key's current state, 0 for a name outside the table.
    int state(const std::string& name) const;
    // The table's names in the order they were added.
    static const std::array<std::pair<const char*, int>, 73>& keyTable();

private:
    Key* record(int code);
    const Key* find(const std::string& name) const;
    bool* flagFor(const std::string& name);
};

} // namespace mirel
