#pragma once

#include "platform/Event.h"
#include "platform/Key.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace mirel {

namespace detail {
namespace k = platform::key;
// The keyboard's 73 keys in the order they are added.
inline constexpr std::array<platform::Key, 73> KEY_TABLE = {
    k::A,        k::B,         k::C,     k::D,      k::E,         k::F,        k::G,        k::H,
    k::I,        k::J,         k::K,     k::L,      k::M,         k::N,        k::O,        k::P,
    k::Q,        k::R,         k::S,     k::T,      k::U,         k::V,        k::W,        k::X,
    k::Y,        k::Z,         k::ZERO,  k::ONE,    k::TWO,       k::THREE,    k::FOUR,     k::FIVE,
    k::SIX,      k::SEVEN,     k::EIGHT, k::NINE,   k::F1,        k::F2,       k::F3,       k::F4,
    k::F5,       k::F6,        k::F7,    k::F8,     k::F9,        k::F10,      k::F11,      k::F12,
    k::ESCAPE,   k::MINUS,     k::PLUS,  k::DELETE, k::BACKSPACE, k::LBRACKET, k::RBRACKET, k::BACKSLASH,
    k::CAPSLOCK, k::SEMICOLON, k::QUOTE, k::ENTER,  k::SHIFT,     k::COMMA,    k::PERIOD,   k::SLASH,
    k::CONTROL,  k::ALT,       k::SPACE, k::UP,     k::DOWN,      k::LEFT,     k::RIGHT,    k::NONUMLOCK_5,
    k::TAB,
};
} // namespace detail

// A key of the keyboard's table, checked when the program is compiled:
// naming a key the table lacks does not compile.
class MrlKey {
public:
    consteval MrlKey(platform::Key key) : _code(key.code) {
        bool known = false;
        for (const platform::Key& k : detail::KEY_TABLE)
            known = known || k == key;
        if (!known) throw "not a key of the keyboard's table";
    }
    constexpr int code() const { return _code; }

private:
    int _code;
};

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

    // A name outside the table reads false for all three. Code names its
    // keys by constant (pressed(platform::key::ESCAPE)); the names are for
    // names that come from data.
    bool pressed(const std::string& name) const;
    bool justPressed(const std::string& name) const;
    bool justReleased(const std::string& name) const;
    bool pressed(MrlKey key) const;
    bool justPressed(MrlKey key) const;
    bool justReleased(MrlKey key) const;

    // The key's current state, 0 for a name outside the table.
    int state(const std::string& name) const;
    int state(MrlKey key) const;
    // The table's keys in the order they were added.
    static constexpr const std::array<platform::Key, 73>& keyTable() { return detail::KEY_TABLE; }

private:
    Key* record(int code);
    const Key* record(int code) const;
    const Key* find(const std::string& name) const;
    bool* flagFor(const std::string& name);
};

} // namespace mirel
